/*
 * Checks the text form of timed touches. parse turns each line of seconds, x, y and phase into a
 * step, and refuses times that go back and phases that do not fit a finger that is up or down.
 * load reads the same form from a file, which it may refuse before parsing. Both report failure by
 * returning false with a message in error.
 */
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "TouchScript.h"

using Phase = engine::EventDispatcher::TouchPhase;

TEST(HostTouchScript, ReadsTimedTouchesSkippingBlankLinesAndComments)
{
    TouchScript script;
    std::string error;
    // The text mixes what a script may hold: a comment behind a touch, a tab, leading spaces, a
    // Windows line end, and two touches at the same 0.75 s, since only going back in time is an
    // error.
    ASSERT_TRUE(TouchScript::parse("# aim and shoot\n"
                                   "0.5 160 100 began\n"
                                   "\n"
                                   "  0.75\t170.5 240 moved   # drag\r\n"
                                   "0.75 171 241 moved\n"
                                   "1 171 241 ended\n"
                                   "2 10 10 began\n",
                                   script, error))
        << error;

    const auto& steps = script.getSteps();
    // Seven lines less one comment and one blank make five touches; the last puts the finger down
    // again after it was lifted.
    ASSERT_EQ(steps.size(), 5u);
    EXPECT_DOUBLE_EQ(steps[0].seconds, 0.5);
    EXPECT_EQ(steps[0].location, engine::Vec2(160.0f, 100.0f));
    EXPECT_EQ(steps[0].phase, Phase::Began);
    EXPECT_EQ(steps[1].location, engine::Vec2(170.5f, 240.0f));
    EXPECT_EQ(steps[1].phase, Phase::Moved);
    EXPECT_EQ(steps[3].phase, Phase::Ended);
    EXPECT_DOUBLE_EQ(steps[4].seconds, 2.0);
}

TEST(HostTouchScript, AScriptThatCannotBePlayedNamesTheLine)
{
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {"0.5 160 began\n", "line 1: expected seconds x y began|moved|ended"},
        {"0.5 160 100 began extra\n", "line 1: expected seconds x y began|moved|ended"},
        {"soon 160 100 began\n", "line 1: expected seconds x y began|moved|ended"},
        {"# c\n0.5 160 100 tapped\n", "line 2: \"tapped\" is not began, moved or ended"},
        {"-1 160 100 began\n", "line 1: a time before 0"},
        {"1 0 0 began\n0.5 0 0 ended\n", "line 2: the time goes back"},
        {"1 0 0 moved\n", "line 1: moved while the finger is up"},
        {"1 0 0 began\n2 0 0 began\n", "line 2: began while the finger is down"},
        {"1 0 0 began\n2 0 0 ended\n3 0 0 ended\n", "line 3: ended while the finger is up"},
    };
    for (const auto& broken : cases) {
        TouchScript script;
        std::string error;
        EXPECT_FALSE(TouchScript::parse(broken.text, script, error)) << broken.text;
        EXPECT_EQ(error, broken.error) << broken.text;
    }
}

TEST(HostTouchScript, AMissingFileOrAFolderIsAnError)
{
    // The second path exists but is a folder, and gives the same message as a missing file.
    for (const char* path : {"/nonexistent/touches.txt", "/tmp"}) {
        TouchScript script;
        std::string error;
        EXPECT_FALSE(TouchScript::load(path, script, error));
        EXPECT_EQ(error, std::string("cannot read ") + path);
    }
}

TEST(HostTouchScript, AScriptLargerThanAnyRunPlaysIsRefusedUnread)
{
    char pattern[] = "/tmp/qf-touches-XXXXXX";
    const int descriptor = mkstemp(pattern);
    ASSERT_GE(descriptor, 0);
    close(descriptor);
    const std::string path = pattern;
    // The filler sits in a comment between two valid touches, so only the size can be the reason
    // to refuse. The text around it adds 36 bytes to the limit.
    std::ofstream(path, std::ios::binary) << "0.5 160 100 began\n#" << std::string(TouchScript::kMaxFileBytes, ' ')
                                          << "\n1 160 100 ended\n";
    TouchScript script;
    std::string error;
    EXPECT_FALSE(TouchScript::load(path, script, error));
    EXPECT_EQ(error, path + ": " + std::to_string(std::filesystem::file_size(path)) +
                         " bytes, more than the 4194304 a touch script may hold");
    // Not even the valid first touch is kept.
    EXPECT_TRUE(script.getSteps().empty());
    std::filesystem::remove(path);
}
