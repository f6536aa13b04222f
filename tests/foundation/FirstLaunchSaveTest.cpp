#include <cstdio>
#include <fstream>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "foundation/CounterUtility.h"
#include "foundation/GameUtil.h"
#include "foundation/HeartSystemUtil.h"
#include "SaveFileInspector.h"
#include "SaveFolder.h"
#include "engine/JavaBridge.h"
#include "engine/Log.h"

namespace {

// A first launch as the game runs it: the save is made, the heart timer
// starts on the menu, and the first login asks for the device id.
class FirstLaunchSave : public ::testing::Test {
protected:
    void SetUp() override { folder_.writeLevelDatabase(numberedLevels(5)); }
    void TearDown() override
    {
        relaunch();
        engine::JavaBridge::unregisterAll();
    }

    static void relaunch()
    {
        HeartSystemUtil::destroyInstance();
        CounterUtility::destroyInstance();
    }

    // The activity's getDeviceId; none when `id` is empty.
    void registerActivity(const std::optional<std::string>& id)
    {
        engine::JavaBridge::unregisterAll();
        asks_ = 0;
        if (id) {
            engine::JavaBridge::registerStringMethod(engine::JavaBridge::kAppActivity, "getDeviceId", [this, id] {
                ++asks_;
                return *id;
            });
        }
    }

    // SQLite's file change counter (header bytes 24 to 27): it moves with every
    // transaction that writes the file.
    std::string changeCounter() const
    {
        std::ifstream file(folder_.file("usr"), std::ios::binary);
        std::string header(28, '\0');
        file.read(header.data(), static_cast<std::streamsize>(header.size()));
        return header.substr(24);
    }

    SaveFolder folder_;
    int asks_ = 0;
};

}  // namespace

// Both are stored at once by every first launch; made with the save, their
// stores change nothing, and the file is not written again.
TEST_F(FirstLaunchSave, TheNewSaveHoldsTheHeartStateAndTheDeviceIdOfTheFirstLogin)
{
    const std::string longest(CounterUtility::kMaxIdLength, 'd');
    const std::string tooLong(CounterUtility::kMaxIdLength + 1, 'e');
    const struct {
        const char* name;
        std::optional<std::string> activityId;
        const std::string stored;
        int asks;  // once at the save's making, once more at the login when nothing was kept
        bool isRefusedAtLogin;
    } cases[] = {
        {"an id", std::string("device-9"), "device-9", 1, false},
        {"the longest id", longest, longest, 1, false},
        {"an id too long", tooLong, "", 2, true},
        {"an activity without the method", std::nullopt, "", 0, false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        std::remove(folder_.file("usr").c_str());
        registerActivity(test.activityId);
        CounterUtility::getInstance();
        const std::string madeAt = changeCounter();
        engine::LogCapture log;
        EXPECT_EQ(HeartSystemUtil::getInstance()->getCurHearts(), 15);
        GameUtil::setDeviceId();
        relaunch();

        EXPECT_EQ(changeCounter(), madeAt);
        EXPECT_EQ(asks_, test.asks);
        EXPECT_EQ(log.contains("device id: 129 characters"), test.isRefusedAtLogin) << log.text();
        const SaveFileInspector save(folder_.file("usr"));
        EXPECT_EQ(save.valueOf("DeviceId"), test.stored);
        EXPECT_EQ(save.valueOf("CurrentHeart"), "15");
        EXPECT_EQ(save.valueOf("LastTime"), "-1");
        EXPECT_EQ(save.valueOf("HeartTime"), "0");
    }
}

// Nothing is kept, nor any heart granted, while the save cannot be made; the
// next launch that makes it keeps the device id and gives the full hearts of
// a new player.
TEST_F(FirstLaunchSave, ALaunchWhoseSaveCannotBeMadeKeepsNoDeviceIdAndTheNextMakesItWithOne)
{
    registerActivity(std::string("device-3"));
    folder_.writeLevelDatabaseWithoutTable();
    CounterUtility::getInstance();
    EXPECT_EQ(HeartSystemUtil::getInstance()->getCurHearts(), 0);
    GameUtil::setDeviceId();
    EXPECT_EQ(asks_, 2);  // the login still asks, as nothing was kept
    EXPECT_EQ(CounterUtility::getInstance()->getDeviceId(), "");
    EXPECT_FALSE(folder_.exists("usr"));
    relaunch();

    folder_.writeLevelDatabase(numberedLevels(5));
    EXPECT_EQ(HeartSystemUtil::getInstance()->getCurHearts(), 15);
    EXPECT_EQ(CounterUtility::getInstance()->getDeviceId(), "device-3");
    relaunch();
    EXPECT_EQ(SaveFileInspector(folder_.file("usr")).valueOf("DeviceId"), "device-3");
}
