/*
 * Runs the built host program as a child process and checks it from outside: exit code, standard
 * error, log, scene dump, screenshots and writable folder. A test passes command line arguments
 * through HostProcess, often by way of runForDump, and then reads the files the run left in the
 * fixture's temporary folder. Headless runs count time in frames of a sixtieth of a second, so
 * their expected rotations are exact; the real-time run has to wait for the program and compares
 * loosely.
 */
#include <gtest/gtest.h>
#include <json/json.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "DiskAudioFile.h"
#include "HostOutputs.h"
#include "HostProcess.h"
#include "TempFolder.h"
#include "engine/Image.h"
#include "engine/PngCodec.h"

namespace fs = std::filesystem;

namespace {

// Tags of the placeholder scene's nodes (host/placeholder/PlaceholderScene.h).
constexpr int kSpinnerTag = 2;
constexpr int kMarkerTag = 3;

using hosttest::childByTag;
using hosttest::readFile;

// A folder of the test's own for the writable folder, dumps, logs and scripts.
class HostRun : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return folder_.file(name); }

    void writeFile(const std::string& name, const std::string& content) const { folder_.write(name, content); }

    // Runs the host headless with a dump; the dump's text, "" when the run failed.
    std::string runForDump(std::vector<std::string> arguments, const std::string& dumpName = "dump.json")
    {
        // The runs of one test share the same writable folder, so a second run finds what the
        // first one left there.
        arguments.insert(arguments.end(), {"--writable", path("writable"), "--dump", path(dumpName)});
        std::string errors;
        const int code = HostProcess::run(arguments, &errors);
        EXPECT_EQ(code, 0) << errors;
        // A failed run gives no text, even if a dump from an earlier run is still there.
        return code == 0 ? readFile(path(dumpName)) : "";
    }

    static Json::Value parse(const std::string& text) { return hosttest::parseDump(text); }

    TempFolder folder_{"host-run"};
};

}  // namespace

TEST_F(HostRun, AHeadlessRunOfNFramesEndsWithADumpOfTheRunningScene)
{
    const Json::Value scene = parse(runForDump({"--frames", "120"}));

    EXPECT_EQ(scene["kind"].asString(), "scene");
    EXPECT_EQ(scene["contentSize"][0].asDouble(), 320.0);
    EXPECT_EQ(scene["contentSize"][1].asDouble(), 480.0);
    const Json::Value spinner = childByTag(scene, kSpinnerTag);
    EXPECT_EQ(spinner["actions"][0].asString(), "RepeatForever");
    // The scene takes the stage in the first frame; each later frame turns it 1 degree.
    EXPECT_DOUBLE_EQ(spinner["rotation"].asDouble(), 119.0);
}

TEST_F(HostRun, TheSameFramesGiveTheSameDump)
{
    const std::string first = runForDump({"--frames", "90"}, "first.json");
    // 1.5 seconds at 60 frames a second are the same 90 frames. The text is compared whole, so a
    // value in the dump that followed the real clock would show.
    const std::string second = runForDump({"--seconds", "1.5"}, "second.json");
    // Two failed runs would both give an empty text and compare equal.
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, second);
}

TEST_F(HostRun, ScriptedTouchesGoThroughTheRealDispatch)
{
    // Thirty frames are half a second, so the touches at 0.2 and 0.3 s both fall within the run,
    // and the finger is still down when the dump is made. The 250.5 shows that fractions of a
    // point survive.
    writeFile("down.txt", "0.2 100 200 began\n0.3 150 250.5 moved\n");
    const Json::Value held = childByTag(parse(runForDump({"--frames", "30", "--touches", path("down.txt")})),
                                        kMarkerTag);
    EXPECT_TRUE(held["visible"].asBool());
    EXPECT_DOUBLE_EQ(held["position"][0].asDouble(), 150.0);
    EXPECT_DOUBLE_EQ(held["position"][1].asDouble(), 250.5);

    writeFile("tap.txt", "0.2 100 200 began\n0.3 120 220 ended\n");
    const Json::Value lifted = childByTag(parse(runForDump({"--frames", "30", "--touches", path("tap.txt")})),
                                          kMarkerTag);
    // Lifting the finger hides the marker but leaves it where the touch ended, at x 120 and not at
    // 100.
    EXPECT_FALSE(lifted["visible"].asBool());
    EXPECT_DOUBLE_EQ(lifted["position"][0].asDouble(), 120.0);
}

TEST_F(HostRun, TimeInTheBackgroundDoesNotRunTheGame)
{
    // At 60 frames a second, 0.5 s is frame 30 and 1.5 s is frame 90. The 60 frames between them
    // are missing from the 119 degrees of an unbroken run.
    const Json::Value scene = parse(runForDump(
        {"--frames", "120", "--background-at", "0.5", "--foreground-at", "1.5", "--log", path("log.txt")}));

    // Frames 1 to 29 and 90 to 119 ran: 59 degrees.
    EXPECT_DOUBLE_EQ(childByTag(scene, kSpinnerTag)["rotation"].asDouble(), 59.0);
    const std::string log = readFile(path("log.txt"));
    // Both lines are searched as one text, so the game's reaction must follow the host's message
    // directly.
    EXPECT_NE(log.find("quillfire: the application goes to the background at 0.500 s\n"
                       "placeholder: entered the background\n"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("quillfire: the application comes back at 1.500 s\n"
                       "placeholder: back in the foreground\n"),
              std::string::npos)
        << log;
}

TEST_F(HostRun, TheFirstStartCopiesTheShippedDatabaseAndLaterStartsKeepIt)
{
    const std::string assets = QF_BUILD_DIR "/assets/";
    // Without the shipped file the comparison below could pass on two empty strings, so the test
    // ends here.
    ASSERT_TRUE(fs::is_regular_file(assets + "db")) << "the build's resource tree is missing";
    runForDump({"--frames", "1"});
    const std::string writable = path("writable/");
    EXPECT_EQ(readFile(writable + "db"), readFile(assets + "db"));

    std::ofstream(writable + "db", std::ios::binary) << "the player's own";
    runForDump({"--frames", "1"});
    EXPECT_EQ(readFile(writable + "db"), "the player's own");
}

TEST_F(HostRun, TheLogFileHoldsTheRunAndTheServerAndScreenAsked)
{
    runForDump({"--frames", "2", "--frame-size", "720x1280", "--server", "http://127.0.0.1:9", "--log",
                path("log.txt")});
    const std::string log = readFile(path("log.txt"));
    for (const char* line : {"quillfire: game server http://127.0.0.1:9/services/\n",
                             "analytics: started with the Java VM (desktop stand-in)\n",
                             "quillfire: view \"Quillfire\", 720 by 1280 pixels\n"}) {
        EXPECT_NE(log.find(line), std::string::npos) << line << "in:\n" << log;
    }
}

TEST_F(HostRun, ABrokenCommandLineOrScriptStopsWithTheReason)
{
    std::string errors;
    // Exit code 2 stands for a refused command line, 1 for a run that fails later, as with the
    // script below whose second line is wrong.
    EXPECT_EQ(HostProcess::run({"--frames", "2", "--frame-size", "big"}, &errors), 2);
    EXPECT_NE(errors.find("quillfire: --frame-size: \"big\" is not a valid value\nusage: quillfire"),
              std::string::npos)
        << errors;
    EXPECT_EQ(HostProcess::run({"--frames", "2", "--touches", path("")}, &errors), 2);
    EXPECT_NE(errors.find("is a folder, not a file of touches"), std::string::npos) << errors;

    writeFile("bad.txt", "0.1 1 1 began\n0.2 1 1 pressed\n");
    EXPECT_EQ(HostProcess::run({"--frames", "2", "--writable", path("writable"), "--touches", path("bad.txt")},
                               &errors),
              1);
    EXPECT_NE(errors.find("quillfire: touches " + path("bad.txt") + " line 2: \"pressed\" is not began"),
              std::string::npos)
        << errors;
}

TEST_F(HostRun, ARealTimeRunEndsCleanlyWhenInterruptedOrItsTerminalCloses)
{
    for (const int stopSignal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(stopSignal));
        // Files left by the signal before would satisfy the wait below at once, or pass for this
        // run's dump.
        fs::remove(path("log.txt"));
        fs::remove(path("dump.json"));
        // No frame count is given, so the program runs until the signal arrives.
        HostProcess host({"--writable", path("writable"), "--dump", path("dump.json"), "--log", path("log.txt")});
        // The signal may be sent only once the program is up, and the log is how the test sees
        // that. After 20 seconds the loop gives up instead of polling for ever.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (readFile(path("log.txt")).find("placeholder: launched") == std::string::npos &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // Gives the spinner time to turn, since its rotation must be above 0 in the dump.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        host.interrupt(stopSignal);

        // wait gives -1 for a program killed by a signal, so 0 means that it caught the signal and
        // shut down by itself.
        EXPECT_EQ(host.wait(), 0) << host.standardError();
        EXPECT_NE(readFile(path("log.txt")).find("quillfire: interrupted after"), std::string::npos);
        const Json::Value scene = parse(readFile(path("dump.json")));
        EXPECT_GT(childByTag(scene, kSpinnerTag)["rotation"].asDouble(), 0.0);
    }
}

TEST_F(HostRun, AHeadlessScreenshotShowsTheSceneAtItsTimeAndRepeats)
{
    std::string errors;
    // The later screenshot is named first: the options need not come in order of time.
    const std::vector<std::string> arguments = {"--frames", "30", "--writable", path("writable"), "--screenshot-at",
                                                "0.25", path("late.png"), "--screenshot-at", "0", path("first.png")};
    ASSERT_EQ(HostProcess::run(arguments, &errors), 0) << errors;
    EXPECT_NE(errors.find("headless"), std::string::npos) << errors;
    engine::Image shot;
    std::string error;
    ASSERT_TRUE(engine::PngCodec::read(path("late.png"), shot, error)) << error;
    // Twice the scene's 320 x 480, so the middle is pixel (320, 480).
    EXPECT_EQ(shot.getWidth(), 640);
    EXPECT_EQ(shot.getHeight(), 960);
    // The placeholder's dark background at a corner and its gold spinner in the middle.
    EXPECT_EQ(shot.pixelAt(10, 10), engine::Color4B(20, 24, 40, 255));
    EXPECT_EQ(shot.pixelAt(320, 480), engine::Color4B(240, 200, 60, 255));
    EXPECT_TRUE(fs::exists(path("first.png")));

    // One screenshot this time: the image at 0.25 s must not depend on another having been taken
    // before it.
    ASSERT_EQ(HostProcess::run({"--frames", "30", "--writable", path("writable"), "--screenshot-at", "0.25",
                                path("again.png")}),
              0);
    EXPECT_EQ(readFile(path("again.png")), readFile(path("late.png")));
    EXPECT_NE(readFile(path("first.png")), readFile(path("late.png")));
}

TEST_F(HostRun, AScreenshotTheRunNeverReachesOrCannotWriteFailsTheRun)
{
    std::string errors;
    // Ten frames end after a sixth of a second, long before 5 s.
    EXPECT_EQ(HostProcess::run({"--frames", "10", "--writable", path("writable"), "--screenshot-at", "5",
                                path("never.png")},
                               &errors),
              1);
    EXPECT_NE(errors.find("no screenshot " + path("never.png")), std::string::npos) << errors;
    EXPECT_EQ(HostProcess::run({"--frames", "10", "--writable", path("writable"), "--screenshot-at", "0",
                                path("no/such/folder/shot.png")},
                               &errors),
              1);
    EXPECT_NE(errors.find("cannot write the screenshot"), std::string::npos) << errors;
}

TEST_F(HostRun, AWindowWithoutADisplayIsRefusedClearly)
{
    // The values are copied because unsetenv can invalidate what getenv returned. The child
    // inherits this process's environment, so the variables have to be gone before it starts and
    // come back for the tests that follow.
    const std::string display = std::getenv("DISPLAY") == nullptr ? "" : std::getenv("DISPLAY");
    const std::string wayland = std::getenv("WAYLAND_DISPLAY") == nullptr ? "" : std::getenv("WAYLAND_DISPLAY");
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    std::string errors;
    EXPECT_EQ(HostProcess::run({"--window", "--frames", "10", "--writable", path("writable")}, &errors), 1);
    EXPECT_NE(errors.find("--window needs a display"), std::string::npos) << errors;
    if (!display.empty()) {
        setenv("DISPLAY", display.c_str(), 1);
    }
    if (!wayland.empty()) {
        setenv("WAYLAND_DISPLAY", wayland.c_str(), 1);
    }
}

TEST_F(HostRun, OnlyANamedAudioDriverOpensTheOutputAndThenTheFramesKeepItsClock)
{
    const struct {
        const char* driver;
        bool opens;
    } cases[] = {{nullptr, false}, {"disk", true}};
    for (const auto& run : cases) {
        const std::string mixedFile = path("mixed.raw");
        // A file left by an earlier case would make exists() true without any output having been
        // opened.
        fs::remove(mixedFile);
        {
            // SDL_DISKAUDIOFILE alone names no driver.
            const DiskAudioFile::Driver driver(mixedFile);
            // The child takes the environment as it stands when it starts, so the variable has to
            // go before the run.
            if (run.driver == nullptr) {
                unsetenv("SDL_AUDIODRIVER");
            }
            runForDump({"--frames", "60", "--log", path("log.txt")});
        }
        const std::string log = readFile(path("log.txt"));
        // One comparison serves both cases: the line must be there exactly when the driver was
        // named.
        EXPECT_EQ(log.find("quillfire: sound through the audio driver \"disk\"; the frames keep its clock") !=
                      std::string::npos,
                  run.opens)
            << log;
        const DiskAudioFile mixed(mixedFile);
        EXPECT_EQ(mixed.exists(), run.opens);
        if (run.opens) {
            // 60 frames are one second of game time, and of the device's too.
            EXPECT_NEAR(mixed.seconds(), 1.0, 0.25);
        }
    }
}
