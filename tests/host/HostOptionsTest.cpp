/*
 * Feeds argument lists to HostOptions::parse and checks either the filled options or the exact
 * refusal text. Each call gets the arguments without a program name, an options object to fill and
 * a string for the reason of a refusal. The accepting tests go from no arguments, through every
 * kind of value, to repeated and combined options. The refusing test is a table in which each row
 * pairs bad arguments with the whole message expected. The last test looks at the default writable
 * folder, which needs no parsing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostOptions.h"

using Outcome = engine::DesktopActivity::BillingOutcome;

TEST(HostOptions, NoOptionsRunInRealTimeOnADefaultScreen)
{
    HostOptions options;
    std::string error;
    ASSERT_TRUE(HostOptions::parse({}, options, error)) << error;
    // Negative means no frame limit was given. Zero can't serve for that, since "--frames 0" is
    // accepted as a run of 0 frames.
    EXPECT_LT(options.frames, 0);
    EXPECT_EQ(options.frameSize, engine::Size(640.0f, 960.0f));
    EXPECT_LT(options.backgroundAt, 0.0);
    EXPECT_EQ(options.billing, Outcome::Success);
    EXPECT_TRUE(options.writableDir.empty());
    // Zero is free to stand for the menu because "--level 0" is refused, so no argument can
    // produce it.
    EXPECT_EQ(options.level, 0) << "the main menu";
    // The same holds here: "--start-time -60" is refused, so a negative value can only be the
    // default.
    EXPECT_LT(options.startTime, 0) << "the wall clock";
}

TEST(HostOptions, EveryOptionIsRead)
{
    HostOptions options;
    std::string error;
    ASSERT_TRUE(HostOptions::parse({"--seconds", "2.5", "--frame-size", "720x1280", "--touches", "t.txt",
                                    "--background-at", "1", "--foreground-at", "1.5", "--server",
                                    "http://127.0.0.1:9", "--dump", "d.json", "--log", "l.txt", "--writable",
                                    "/tmp/w", "--billing", "never", "--level", "25", "--start-time", "1767225600"},
                                   options, error))
        << error;
    // Seconds are stored as frames at 60 a second: 2.5 * 60 = 150.
    EXPECT_EQ(options.frames, 150);
    EXPECT_EQ(options.frameSize, engine::Size(720.0f, 1280.0f));
    EXPECT_EQ(options.touchesFile, "t.txt");
    EXPECT_DOUBLE_EQ(options.backgroundAt, 1.0);
    EXPECT_DOUBLE_EQ(options.foregroundAt, 1.5);
    EXPECT_EQ(options.serverUrl, "http://127.0.0.1:9");
    EXPECT_EQ(options.dumpFile, "d.json");
    EXPECT_EQ(options.logFile, "l.txt");
    EXPECT_EQ(options.writableDir, "/tmp/w");
    EXPECT_EQ(options.billing, Outcome::Never);
    EXPECT_EQ(options.level, 25);
    EXPECT_EQ(options.startTime, 1767225600);
}

TEST(HostOptions, FramesAndBillingOutcomes)
{
    // The rows mix both ways of giving the length, which end in the same field: "--seconds 0.5"
    // gives 0.5 * 60 = 30 frames. Rows without "--billing" expect Success, the default.
    const struct {
        std::vector<std::string> arguments;
        long long frames;
        Outcome billing;
    } cases[] = {
        {{"--frames", "0"}, 0, Outcome::Success},
        {{"--frames", "600"}, 600, Outcome::Success},
        {{"--seconds", "0.5"}, 30, Outcome::Success},
        {{"--seconds", "1", "--billing", "cancel"}, 60, Outcome::Cancel},
        {{"--billing", "success", "--frames", "1"}, 1, Outcome::Success},
    };
    for (const auto& run : cases) {
        HostOptions options;
        std::string error;
        ASSERT_TRUE(HostOptions::parse(run.arguments, options, error)) << error;
        // The label is the second argument, so every row needs at least two.
        EXPECT_EQ(options.frames, run.frames) << run.arguments[1];
        EXPECT_EQ(options.billing, run.billing) << run.arguments[1];
    }
}

TEST(HostOptions, WindowAndScreenshotOptions)
{
    HostOptions options;
    std::string error;
    ASSERT_TRUE(HostOptions::parse({}, options, error)) << error;
    EXPECT_EQ(options.display, HostOptions::Display::Auto);
    EXPECT_EQ(options.windowScale, 1.0f);
    EXPECT_TRUE(options.screenshots.empty());
    EXPECT_FALSE(options.dumpsScreenshots);

    // Parses into the object already filled above. "--screenshot-at" takes two values, a time and
    // a file, and may be repeated, unlike "--frames" or "--level", which are refused when given
    // twice.
    ASSERT_TRUE(HostOptions::parse({"--screenshot-at", "2", "b.png", "--headless", "--screenshot-at", "0.5",
                                    "a.png", "--dump-screenshots", "--frames", "200"},
                                   options, error))
        << error;
    EXPECT_EQ(options.display, HostOptions::Display::Headless);
    EXPECT_TRUE(options.dumpsScreenshots);
    ASSERT_EQ(options.screenshots.size(), 2u);
    // Screenshots keep the order of the arguments and are not sorted by time: 2.0 stays ahead of
    // 0.5.
    EXPECT_DOUBLE_EQ(options.screenshots[0].seconds, 2.0);
    EXPECT_EQ(options.screenshots[0].file, "b.png");
    EXPECT_EQ(options.screenshots[1].file, "a.png");

    // The object still holds Headless from the call before. The two display options exclude each
    // other only within one argument list, so this call must succeed and replace the value.
    ASSERT_TRUE(HostOptions::parse({"--window", "--window-scale", "0.5"}, options, error)) << error;
    EXPECT_EQ(options.display, HostOptions::Display::Window);
    EXPECT_EQ(options.windowScale, 0.5f);
}

TEST(HostOptions, ArgumentsTheHostCannotRunAreRefusedWithTheReason)
{
    // Rows cover unknown, repeated and conflicting options, missing values, and values out of
    // range. "1e300" is a finite number, but its frame count would overflow a long long. The
    // "/tmp" row relies on that folder existing where the test runs.
    const struct {
        std::vector<std::string> arguments;
        std::string error;
    } cases[] = {
        {{"--fast"}, "unknown option \"--fast\""},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "-5"}, "--frames: \"-5\" is not a valid value"},
        {{"--frames", "ten"}, "--frames: \"ten\" is not a valid value"},
        {{"--frames", "1", "--frames", "2"}, "--frames is given twice"},
        {{"--frames", "1", "--seconds", "2"}, "--frames and --seconds are two ways to say the same; give one"},
        {{"--seconds", "-1"}, "--seconds: \"-1\" is not a valid value"},
        {{"--seconds", "inf"}, "--seconds: \"inf\" is not a valid value"},
        {{"--seconds", "1e300"}, "--seconds: \"1e300\" is not a valid value"},
        {{"--touches", "/tmp"}, "--touches: \"/tmp\" is a folder, not a file of touches"},
        {{"--frame-size", "640"}, "--frame-size: \"640\" is not a valid value"},
        {{"--frame-size", "0x960"}, "--frame-size: \"0x960\" is not a valid value"},
        {{"--frame-size", "640x-1"}, "--frame-size: \"640x-1\" is not a valid value"},
        {{"--billing", "free"}, "--billing: \"free\" is not a valid value"},
        {{"--foreground-at", "1"}, "--foreground-at needs --background-at"},
        {{"--background-at", "2", "--foreground-at", "1"}, "--foreground-at comes before --background-at"},
        {{"--dump", ""}, "--dump: \"\" is not a valid value"},
        {{"--headless", "--window"}, "--headless and --window exclude each other"},
        {{"--window-scale", "0"}, "--window-scale: \"0\" is not a valid value"},
        {{"--window-scale", "9"}, "--window-scale: \"9\" is not a valid value"},
        {{"--screenshot-at", "1"}, "--screenshot-at needs a time and a file"},
        {{"--screenshot-at", "-1", "a.png"}, "--screenshot-at: \"-1\" is not a valid time"},
        {{"--screenshot-at", "1", ""}, "--screenshot-at: the file is empty"},
        {{"--level", "0"}, "--level: \"0\" is not a valid value"},
        {{"--level", "-3"}, "--level: \"-3\" is not a valid value"},
        {{"--level", "two"}, "--level: \"two\" is not a valid value"},
        {{"--level", "99999999999"}, "--level: \"99999999999\" is not a valid value"},
        {{"--level", "2", "--level", "3"}, "--level is given twice"},
        {{"--start-time", "-60"}, "--start-time: \"-60\" is not a valid value"},
        {{"--start-time", "1.5"}, "--start-time: \"1.5\" is not a valid value"},
        {{"--start-time", "noon"}, "--start-time: \"noon\" is not a valid value"},
    };
    for (const auto& refused : cases) {
        // Fresh objects for each row keep one refusal from affecting the next.
        HostOptions options;
        std::string error;
        // The expected message labels a failure here, since a row such as "--fast" has no second
        // argument to show. EXPECT rather than ASSERT lets the remaining rows run after a failure.
        EXPECT_FALSE(HostOptions::parse(refused.arguments, options, error)) << refused.error;
        // The whole text is compared, so rewording a message in the parser means changing its row
        // too.
        EXPECT_EQ(error, refused.error);
    }
}

TEST(HostOptions, TheDefaultWritableFolderIsPerUser)
{
    const std::string folder = HostOptions::defaultWritableDir();
    EXPECT_NE(folder.find("quillfire/"), std::string::npos) << folder;
    // The closing slash lets a file name be appended directly.
    EXPECT_EQ(folder.back(), '/');
}
