/*
 * Checks that the menu info formatters stay correct for awkward item text and for items added
 * after loading. The test loads the HorClassic fixture and puts malformed UTF-8, control
 * characters and quotes into the first item's text. It then hangs a child and a grandchild under
 * the second item. The JSON output must still parse: each malformed sequence becomes the same
 * three-byte sequence, while controls, quotes and valid multibyte text pass through. Both the JSON
 * and the text output must carry the grandchild's page code.
 */
#include "menutypes/MenuInfo.h"

#include "MenuTypesTestSupport.h"
#include "menu/FlashMenuItemType0.h"
#include "menutypes/MenuFolder.h"
#include "xml/XMLManager.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace {

// Copies the fixture into its own folder under dir and loads it with a fresh manager; callers
// assert on the pointer, so a failed load stops the test there.
std::unique_ptr<CMenuProperties> LoadFixture(const TempDir& dir, const std::string& type) {
    CXMLManager manager;
    return LoadMenuOrNull(manager, CopyMenuFixture(dir, type), false);
}

}  // namespace

TEST(MenuInfo, JsonStaysValidForAnyItemTextAndCarriesPageCodes) {
    TempDir dir;
    auto props = LoadFixture(dir, "HorClassic");
    ASSERT_TRUE(props && props->m_pRootItem);
    auto* first = dynamic_cast<CFlashMenuItemType0*>(props->m_pRootItem->m_pFirstChild);
    ASSERT_TRUE(first);
    // Cut UTF-8, a lone continuation byte, an overlong form, controls and quotes.
    first->m_strText = std::string("a\xC3") + "|\x80|\xC0\xAF|\x01\t\"\\|\xD0\x9C\xD0\xB5\xD0\xBD\xD1\x8E";
    // Two levels below the second top-level item.
    CFlashMenuItem* second = first->m_pNext;
    ASSERT_TRUE(second);
    auto* child = new CFlashMenuItemType0();
    ASSERT_TRUE(second->AddChild(child));
    auto* grandChild = new CFlashMenuItemType0();
    grandChild->m_strText = "deep";
    ASSERT_TRUE(child->AddChild(grandChild));
    // The code is taken from the item before formatting, so both outputs must print exactly what
    // the item itself reports.
    const std::string expectedCode = grandChild->GetPageCode();

    const std::string out = FormatMenuInfoJson(*props);
    nlohmann::json doc;
    ASSERT_NO_THROW(doc = nlohmann::json::parse(out)) << out;
    EXPECT_EQ(doc["items"][0]["text"], "a\xEF\xBF\xBD|\xEF\xBF\xBD|\xEF\xBF\xBD\xEF\xBF\xBD|\x01\t\"\\|\xD0\x9C\xD0\xB5\xD0\xBD\xD1\x8E");
    EXPECT_EQ(doc["items"].size(), 4u);
    // Find "deep" by walking the printed tree, whatever the fixture holds before it.
    const auto& children = doc["items"][1]["children"];
    ASSERT_FALSE(children.empty());
    const auto& last = children.back();
    ASSERT_EQ(last["children"].size(), 1u);
    EXPECT_EQ(last["children"][0]["text"], "deep");
    EXPECT_EQ(last["children"][0]["pageCode"], expectedCode);
    // The code is top-level index, child index, grandchild index: the second item is 1 and the new
    // child is appended last, so with three older children the code is "1_3_0".
    EXPECT_EQ(expectedCode, "1_" + std::to_string(children.size() - 1) + "_0");

    const std::string text = FormatMenuInfoText(*props);
    EXPECT_NE(text.find("\n      [" + expectedCode + "] deep\n"), std::string::npos) << text;
}
