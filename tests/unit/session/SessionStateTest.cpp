/*
 * Checks that a session state survives writing to a folder and reading back, whatever bytes its
 * project path holds, and that the parser refuses text that is not a state. The text has a header
 * line and then one keyed line per field, and `%` escapes must be complete hex pairs. Unknown keys
 * are skipped.
 */
#include "session/SessionState.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST(SessionStateTest, EveryProjectPathSurvivesTheFile) {
    const std::string paths[] = {
        "",
        "/home/anna/shop.lkp",
        "/home/anna/two words/shop 100%.lkp",
        "/home/anna/line\nbreak.lkp",           // a newline would end the line
        "/home/anna/\x01\x7f tab\t.lkp",
        std::string("/home/anna/latin1-\xe9t\xe9.lkp"),  // not UTF-8
        "/home/anna/%41 is not A.lkp",
    };
    // One folder serves every path, so each write must replace the previous state file rather than
    // append to it.
    TempDir dir;
    for (const std::string& path : paths) {
        // The values fill pid, program, modified and project, in that order.
        const SSessionState state{4242, "larkspire", true, path};
        ASSERT_TRUE(WriteSessionState(dir.path(), state));
        SSessionState read;
        ASSERT_TRUE(ReadSessionState(dir.path(), read)) << path;
        EXPECT_EQ(read, state) << path;
        // One line per field, whatever the name holds.
        const std::string text = TempDir::Read(dir / "state");
        // Five lines are the header plus the four fields. An embedded newline or tab in the path
        // must be escaped, or this count would rise.
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 5) << path;
    }
}

TEST(SessionStateTest, TextThatIsNoStateIsRefused) {
    // The first line of a well-formed state is the header. The cases cut it off or replace it to
    // show that the header is required.
    const std::string good = FormatSessionState({7, "larkspire-cli", false, "/p.lkp"});
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"no header", good.substr(good.find('\n') + 1)},
        {"another header", "larkspire-session 9\n" + good.substr(good.find('\n') + 1)},
        {"no pid", "larkspire-session 1\nprogram larkspire\nmodified 1\n"},
        {"pid not a number", "larkspire-session 1\npid 12x\n"},
        {"cut escape", "larkspire-session 1\npid 1\nproject /a%4\n"},
        {"bad escape", "larkspire-session 1\npid 1\nproject /a%zz\n"},
        {"signed escape", "larkspire-session 1\npid 1\nproject /a%+1\n"},
    };
    for (const auto& [name, text] : cases) {
        SSessionState state;
        EXPECT_FALSE(ParseSessionState(text, state)) << name;
    }
    SSessionState state;
    // An unknown key is ignored rather than refused, and the known fields before it are still
    // read.
    EXPECT_TRUE(ParseSessionState(good + "future-key value\n", state));
    EXPECT_EQ(state.pid, 7);
}
