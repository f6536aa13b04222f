/*
 * Drives the settings store through set, flush, destroy and reload cycles in a temporary folder.
 * The store is one instance for the whole process, so the fixture ends it around each test and
 * redirects the writable path. Destroying the instance and getting it again stands for a program
 * restart, which makes later reads come from the file. A Python reader and writer check the file
 * format independently of the engine's own code.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "PythonPlist.h"
#include "TempFolder.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Plist.h"
#include "engine/UserDefault.h"

using engine::UserDefault;

namespace {

// Each test starts with no store in memory and an empty writable folder.
class EngineUserDefault : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Destroying saves whatever was not flushed, so a store left by an earlier test has to end
        // before the path moves to this test's folder.
        UserDefault::destroyInstance();
        engine::FileUtils::getInstance()->setWritablePath(writable.path());
    }
    void TearDown() override
    {
        // The store ends while the path still names the temporary folder, so its last save does
        // not go to the restored path.
        UserDefault::destroyInstance();
        engine::FileUtils::getInstance()->setWritablePath(savedWritable);
    }

    static UserDefault* restart()
    {
        UserDefault::destroyInstance();
        return UserDefault::getInstance();
    }

    // Initialised when the fixture is constructed, which is before SetUp() replaces the path.
    const std::string savedWritable = engine::FileUtils::getInstance()->getWritablePath();
    const TempFolder writable;
};

void storeOneOfEach(UserDefault* store)
{
    store->setBoolForKey("isMusicOpen", false);
    store->setIntegerForKey("userdefault_ad_count_videonum", -3);
    store->setFloatForKey("volume", 0.25f);
    store->setStringForKey("item_price", "0a1b2c3d");
}

// Each default differs from the stored value, so a lost key fails: a missing integer would give
// 99, not -3.
void expectOneOfEach(const UserDefault* store)
{
    EXPECT_FALSE(store->getBoolForKey("isMusicOpen", true));
    EXPECT_EQ(store->getIntegerForKey("userdefault_ad_count_videonum", 99), -3);
    EXPECT_FLOAT_EQ(store->getFloatForKey("volume", 9.0f), 0.25f);
    EXPECT_EQ(store->getStringForKey("item_price", "default"), "0a1b2c3d");
}

}  // namespace

// One absent key is asked with both true and false, so no fixed answer can pass. The last check
// shows that reading a key does not create it.
TEST_F(EngineUserDefault, AbsentKeysGiveTheCallersDefault)
{
    const UserDefault* store = UserDefault::getInstance();
    EXPECT_TRUE(store->getBoolForKey("isSoundOpen", true));
    EXPECT_FALSE(store->getBoolForKey("isSoundOpen", false));
    EXPECT_EQ(store->getIntegerForKey("userdefault_map_version", 1), 1);
    EXPECT_FLOAT_EQ(store->getFloatForKey("f", 2.5f), 2.5f);
    EXPECT_EQ(store->getStringForKey("check_bonus"), "");
    EXPECT_FALSE(store->hasKey("check_bonus"));
}

TEST_F(EngineUserDefault, FlushedValuesSurviveARestart)
{
    UserDefault* store = UserDefault::getInstance();
    storeOneOfEach(store);
    ASSERT_TRUE(store->flush());

    expectOneOfEach(restart());
}

// There is no flush() here: the destroy inside restart() has to do the saving.
TEST_F(EngineUserDefault, AnOrderlyEndSavesWhatWasNotFlushed)
{
    storeOneOfEach(UserDefault::getInstance());
    expectOneOfEach(restart());
}

// The default is false, so the true read after the restart can only come from the second set.
TEST_F(EngineUserDefault, ASetReplacesTheValueOfAnotherType)
{
    UserDefault* store = UserDefault::getInstance();
    store->setStringForKey("isNetOpen", "text");
    store->setBoolForKey("isNetOpen", true);
    store->flush();

    EXPECT_TRUE(restart()->getBoolForKey("isNetOpen", false));
}

// The JSON has sorted keys and no spaces, so one exact string can be compared. The added text
// holds characters that XML must escape as well as non-ASCII ones, and 0.25 has an exact binary
// form, so it prints without rounding digits.
TEST_F(EngineUserDefault, TheFileIsAPropertyListThatAnotherReaderReads)
{
    UserDefault* store = UserDefault::getInstance();
    storeOneOfEach(store);
    store->setStringForKey("check_bonus", "提示 <&>");
    ASSERT_TRUE(store->flush());

    EXPECT_EQ(UserDefault::getFilePath(), writable.file("UserDefault.plist"));
    EXPECT_EQ(PythonPlist::readAsJson(UserDefault::getFilePath()),
              R"({"check_bonus":"提示 <&>","isMusicOpen":false,"item_price":"0a1b2c3d",)"
              R"("userdefault_ad_count_videonum":-3,"volume":0.25})");
}

// The file is in place before the first getInstance(), so the new store finds it. The path is
// available without an instance.
TEST_F(EngineUserDefault, AStoreWrittenByAnotherWriterIsRead)
{
    ASSERT_TRUE(PythonPlist::writeFromJson(R"({"isSoundOpen":false,"userdefault_ad_count_map":4,"item_price":"ab"})",
                                           UserDefault::getFilePath()));
    const UserDefault* store = UserDefault::getInstance();
    EXPECT_FALSE(store->getBoolForKey("isSoundOpen", true));
    EXPECT_EQ(store->getIntegerForKey("userdefault_ad_count_map"), 4);
    EXPECT_EQ(store->getStringForKey("item_price"), "ab");
}

// The death test's statement runs in a child process, so its 42 and true never reach the parent's
// store. _exit() skips destructors and exit handlers, which keeps the child from saving in an
// orderly way.
TEST_F(EngineUserDefault, ACrashBetweenWriteAndRenameKeepsTheLastFlushedStore)
{
    UserDefault* store = UserDefault::getInstance();
    storeOneOfEach(store);
    ASSERT_TRUE(store->flush());

    // The child changes the store, gets as far as half of the new file beside
    // the old one, and dies there: no rename, no orderly end.
    EXPECT_EXIT(
        {
            UserDefault* child = UserDefault::getInstance();
            child->setIntegerForKey("userdefault_ad_count_videonum", 42);
            child->setBoolForKey("isMusicOpen", true);
            writable.write("UserDefault.plist.tmp", "<?xml version=\"1.0\"?><plist><dict><key>isMus");
            _exit(0);
        },
        ::testing::ExitedWithCode(0), "");

    // Dropping the store in memory makes the values below come from the file.
    UserDefault::destroyInstance();
    engine::LogCapture log;
    expectOneOfEach(UserDefault::getInstance());
    EXPECT_FALSE(log.contains("damaged")) << log.text();

    // The next flush writes over the left-over half file.
    UserDefault::getInstance()->setIntegerForKey("userdefault_ad_count_videonum", 7);
    ASSERT_TRUE(UserDefault::getInstance()->flush());
    EXPECT_EQ(restart()->getIntegerForKey("userdefault_ad_count_videonum"), 7);
}

// The four contents are an empty file, bytes that are no XML, a list cut off after a key, and a
// complete list whose root is an array instead of a dictionary.
TEST_F(EngineUserDefault, ADamagedFileIsReportedAndReadAsEmpty)
{
    const std::string damagedFiles[] = {
        "",
        "\x01\x02garbage",
        "<?xml version=\"1.0\"?><plist><dict><key>isSoundOpen</key>",
        "<?xml version=\"1.0\"?><plist><array><true/></array></plist>",
    };
    for (const std::string& damaged : damagedFiles) {
        // The previous round left a store in memory. It ends before the damaged file is written,
        // because its saving could otherwise replace that file.
        UserDefault::destroyInstance();
        writable.write("UserDefault.plist", damaged);
        // Capture starts before getInstance(), since the report comes while the store is loaded.
        engine::LogCapture log;

        UserDefault* store = UserDefault::getInstance();
        EXPECT_TRUE(store->getBoolForKey("isSoundOpen", true)) << damaged;
        EXPECT_FALSE(store->hasKey("isSoundOpen")) << damaged;
        EXPECT_TRUE(log.contains("UserDefault: " + UserDefault::getFilePath() + " is damaged")) << log.text();

        // Saving again repairs it.
        store->setBoolForKey("isSoundOpen", false);
        ASSERT_TRUE(store->flush());
        EXPECT_FALSE(restart()->getBoolForKey("isSoundOpen", true)) << damaged;
    }
}

// The padding alone is as long as the limit, so the tags around it push the file over. The key
// "kept" stands before the padding: reading 0 instead of 7 shows that not even the beginning was
// used.
TEST_F(EngineUserDefault, AStoreLargerThanAnyPropertyListIsRefusedUnread)
{
    writable.write("UserDefault.plist",
                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                   "<key>kept</key><integer>7</integer><key>padding</key><string>" +
                       std::string(engine::Plist::kMaxFileBytes, 'a') + "</string></dict></plist>\n");
    const std::string size = std::to_string(std::filesystem::file_size(writable.path() + "UserDefault.plist"));
    engine::LogCapture log;
    EXPECT_EQ(restart()->getIntegerForKey("kept", 0), 0);
    EXPECT_TRUE(log.contains("UserDefault.plist: " + size + " bytes, more than the 4194304 this file may hold"))
        << log.text();
}

// The new path names a folder the test does not create. Capture begins after the first store has
// been destroyed, so the message has to come from the flush() below, not from that store's own
// ending.
TEST_F(EngineUserDefault, AFlushThatCannotWriteSaysSoAndKeepsTheValues)
{
    UserDefault* store = UserDefault::getInstance();
    store->setIntegerForKey("n", 5);
    engine::FileUtils::getInstance()->setWritablePath(writable.file("gone/"));
    UserDefault::destroyInstance();
    store = UserDefault::getInstance();
    store->setIntegerForKey("n", 6);
    engine::LogCapture log;

    EXPECT_FALSE(store->flush());
    EXPECT_TRUE(log.contains("UserDefault: cannot save the settings")) << log.text();
    EXPECT_EQ(store->getIntegerForKey("n"), 6);
}
