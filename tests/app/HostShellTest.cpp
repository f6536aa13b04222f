/*
 * Runs the desktop host as a separate process and judges it by its log and the files it leaves
 * behind. The test process and the host share nothing but a temporary writable folder: a test
 * prepares the save through its own CounterUtility and UserDefault, runs the host, then reads the
 * results back through fresh instances. Those singletons therefore have to be flushed and dropped
 * before each run, or the test would later see its own old values.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FoundationWorld.h"
#include "foundation/CounterUtility.h"
#include "foundation/GameJson.h"
#include "HostProcess.h"
#include "OpenSslOracle.h"
#include "QfKeys.h"
#include "TempFolder.h"
#include "engine/FileUtils.h"
#include "engine/UserDefault.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps the encrypted queue file unchanged. A file that cannot be opened gives an
// empty string.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The game's shell in the desktop host, run headless as a program over a
// writable folder the test prepares and reads afterwards.
class HostShell : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = temp_.path();
        // The trailing slash is needed, because file names are appended to this path directly.
        writable = folder + "writable/";
        fs::create_directories(writable);
        // The save is made beside the shipped level database, as the host would.
        fs::copy_file(std::string(QF_BUILD_DIR) + "/assets/db", writable + "db");
        // Points this process at the same folder the host is given, so both work on the same save.
        engine::FileUtils::getInstance()->setWritablePath(writable);
    }
    void TearDown() override
    {
        // The singletons are dropped while the folder still exists; temp_ is a member and is
        // destroyed only after TearDown.
        CounterUtility::destroyInstance();
        engine::UserDefault::destroyInstance();
    }

    // The host's log of a headless run of two seconds.
    std::string runHost(std::vector<std::string> arguments)
    {
        // Drops this process's copies, so that the next getInstance() after the run reads what the
        // host wrote.
        CounterUtility::destroyInstance();
        engine::UserDefault::destroyInstance();
        arguments.insert(arguments.end(),
                         {"--frames", "120", "--writable", writable, "--log", folder + "log.txt"});
        std::string errors;
        // A failed run is recorded with the host's error output, but the log is still returned for
        // the checks that follow.
        EXPECT_EQ(HostProcess::run(arguments, &errors), 0) << errors;
        return readFile(folder + "log.txt");
    }

    static void saveHearts(int hearts, std::time_t lastTime, int heartTime)
    {
        CounterUtility* save = CounterUtility::getInstance();
        save->setCurrentHeart(hearts);
        save->setLastTime(static_cast<int>(lastTime));
        save->setHeartTime(heartTime);
        save->saveHeartInfo();
        // Lets go of the save before the host opens it.
        CounterUtility::destroyInstance();
    }

    std::string queueFileText() const
    {
        // decode() takes hex, so the raw bytes are converted first. The fallback text is not valid
        // JSON, so a queue that cannot be decoded fails at the parse in the test.
        return OpenSslOracle::decode(OpenSslOracle::toHex(readFile(writable + "HttpConfirmData")),
                                   QfKeys::confirmQueueKey())
            .value_or("(undecodable)");
    }

    TempFolder temp_{"host-shell"};
    std::string folder;
    std::string writable;
};

}  // namespace

TEST_F(HostShell, Launch_AppliesTheStoredSoundFlags)
{
    // No flags are stored for the first run, and both volumes come out as 1.
    EXPECT_NE(runHost({}).find("launch: music volume 1, effects volume 1"), std::string::npos);

    engine::UserDefault::getInstance()->setBoolForKey("isMusicOpen", false);
    engine::UserDefault::getInstance()->setBoolForKey("isSoundOpen", false);
    engine::UserDefault::getInstance()->flush();
    const std::string log = runHost({});
    EXPECT_NE(log.find("main: native entry"), std::string::npos) << log;
    EXPECT_NE(log.find("launch: music volume 0, effects volume 0"), std::string::npos) << log;
}

TEST_F(HostShell, BackgroundAndForeground_GrantTheHeartsThatFellDueAndShutdownSavesThem)
{
    const std::time_t now = std::time(nullptr);
    // Away for 1000 seconds with 200 to wait: one heart after 200, two more in the next 720, so 10
    // + 3 = 13. That leaves 80 seconds towards another, so 360 - 80 = 280 remain.
    saveHearts(10, now - 1000, 200);
    const std::string log = runHost({"--background-at", "0.5", "--foreground-at", "1.0"});
    EXPECT_NE(log.find("quillfire: the application goes to the background at 0.500 s"), std::string::npos) << log;
    EXPECT_NE(log.find("quillfire: the application comes back at 1.000 s"), std::string::npos) << log;

    const CounterUtility* save = CounterUtility::getInstance();
    EXPECT_EQ(save->getCurrentHeart(), 13);
    // The lower bound leaves ten seconds for the host's own running time.
    EXPECT_GE(save->getHeartTime(), 270);
    EXPECT_LE(save->getHeartTime(), 280);
    EXPECT_GE(save->getLastTime(), now);
    Json::Value queued;
    ASSERT_TRUE(GameJson::parse(queueFileText(), queued));
    // Ids are removed before comparing, leaving only the fields with a fixed expected value.
    EXPECT_EQ(GameJson::write(FoundationWorld::withoutIds(queued)), "{\"data\":[{\"action\":1,\"count\":3,\"type\":4}]}\n");
}

TEST_F(HostShell, Shutdown_WritesTheHeartState)
{
    const std::time_t now = std::time(nullptr);
    // Only 100 of the 200 seconds have passed, so no heart is due and about 100 remain. Without a
    // trip to the background, it is the shutdown that has to save this.
    saveHearts(10, now - 100, 200);
    runHost({});
    const CounterUtility* save = CounterUtility::getInstance();
    EXPECT_EQ(save->getCurrentHeart(), 10);
    EXPECT_GE(save->getLastTime(), now);
    EXPECT_GE(save->getHeartTime(), 90);
    EXPECT_LE(save->getHeartTime(), 100);
}
