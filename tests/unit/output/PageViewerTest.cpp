#include "TempDir.h"

#include "output/PageViewer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(PageViewer, OpensPagesThroughTheLoopbackServer) {
    TempDir dir;
    dir.Write("site/my page.htm", "<html></html>");
    dir.Write("other/Test.htm", "<html></html>");
    std::vector<std::string> opened;
    CPageViewer viewer([&](const std::string& url) { opened.push_back(url); });

    ASSERT_TRUE(viewer.OpenPage(dir / "site/my page.htm"));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].rfind("http://127.0.0.1:", 0), 0u) << opened[0];
    // The space in "my page.htm" must appear as "%20" in the URL's last segment.
    EXPECT_EQ(opened[0].substr(opened[0].rfind('/')), "/my%20page.htm");
    EXPECT_EQ(viewer.LastUrl(), opened[0]);

    // Another folder is served in its place.
    ASSERT_TRUE(viewer.OpenPage(dir / "other/Test.htm"));
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1].substr(opened[1].rfind('/')), "/Test.htm");
}

TEST(PageViewer, MissingFolderOpensNothing) {
    TempDir dir;
    bool called = false;
    CPageViewer viewer([&](const std::string&) { called = true; });
    // A missing folder returns false before the opener is called, so `LastUrl` stays empty.
    EXPECT_FALSE(viewer.OpenPage(dir / "nowhere/page.htm"));
    EXPECT_FALSE(called);
    EXPECT_EQ(viewer.LastUrl(), "");
}

}  // namespace
