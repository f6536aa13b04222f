#include "ShopWorld.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "SmallDisk.h"
#include "foundation/CounterUtility.h"
#include "foundation/DiskFullNotice.h"
#include "foundation/GameJson.h"
#include "foundation/HeartSystemUtil.h"
#include "foundation/HttpGameData.h"
#include "foundation/StoredGrant.h"
#include "overlays/VideoBonus.h"
#include "shop/GiftLayer.h"
#include "shop/PopupParts.h"
#include "shop/ShopLayer.h"
#include "shop/SigninLayer.h"
#include "engine/FileUtils.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/UserDefault.h"

namespace {

// Gold, bombs, colour balls, path markers and hearts, in the server's order
// of item types.
struct Held {
    int counts[5] = {};

    bool operator==(const Held& other) const
    {
        return std::equal(std::begin(counts), std::end(counts), std::begin(other.counts));
    }
    bool operator!=(const Held& other) const { return !(*this == other); }
};

std::ostream& operator<<(std::ostream& out, const Held& held)
{
    return out << "{gold " << held.counts[0] << ", bombs " << held.counts[1] << ", colours " << held.counts[2]
               << ", markers " << held.counts[3] << ", hearts " << held.counts[4] << "}";
}

// What the save's file holds.
Held stored()
{
    const CounterUtility* save = CounterUtility::getInstance();
    return {{save->getValueOf("CurrentGold"), save->getValueOf("CurrentBoom"), save->getValueOf("CurrentColor"),
             save->getValueOf("CurrentMock"), save->getValueOf("CurrentHeart")}};
}

// What the game holds in memory.
Held inMemory()
{
    const CounterUtility* save = CounterUtility::getInstance();
    return {{save->getCurrentGold(), save->getCurrentBoom(), save->getCurrentColor(), save->getCurrentMock(),
             HeartSystemUtil::getInstance()->getCurHearts()}};
}

// The popups with the game's writable folder on a small file system of its
// own, which a test fills up; the server's state stays on the usual disk.
class GrantOnASmallDisk : public ShopWorld {
protected:
    void SetUp() override
    {
        ShopWorld::SetUp();
        disk = std::make_unique<SmallDisk>(1 << 20);
        if (!disk->isMounted()) {
            GTEST_SKIP() << "a small file system of its own needs root to mount";
        }
        disk->becomeWritableFolder(folder_->file("db"));
        restartServices();
        DiskFullNotice::setHandler([this](const std::function<void()>& onClosed) {
            ++notices;
            closeNotice = onClosed;
        });
        // Logged in while there is room: the server's account starts as the save.
        serverReply(Json::Value(Json::objectValue), "ad_count.php");
    }
    void TearDown() override
    {
        DiskFullNotice::setHandler(nullptr);
        StoredGrant::setServerCaughtUp();
        restartServices();
        engine::FileUtils::getInstance()->setWritablePath(folder_->path());
        disk.reset();
        ShopWorld::TearDown();
    }

    Held serverHeld() const
    {
        Held held;
        for (const std::string& row : serverRows("SELECT item_type, amount FROM stocks")) {
            const std::size_t bar = row.find('|');
            const int item = std::stoi(row.substr(0, bar));
            if (item >= 0 && item < 5) {
                held.counts[item] = std::stoi(row.substr(bar + 1));
            }
        }
        return held;
    }

    // The next start's "data.php", with whatever the queue holds.
    void nextDataExchange()
    {
        HttpGameData* queue = HttpGameData::getInstance();
        Json::Value members(Json::objectValue);
        members["data"] = queue->getHttpConfirm();
        std::vector<char> body = serverReply(members, "data.php");
        EXPECT_TRUE(queue->applyDataReply(&body));
    }

    engine::RefPtr<GiftLayer> openGift(GiftType type, std::vector<char>* reply = nullptr)
    {
        return show(GiftLayer::create(type, reply));
    }

    void closeTheNotice()
    {
        if (closeNotice) {
            std::exchange(closeNotice, nullptr)();
        }
    }

    // A grant the save could not take: neither stored nor kept in memory,
    // and the player told.
    void expectNotTaken(const Held& before, int noticesBefore) const
    {
        EXPECT_EQ(stored(), before);
        EXPECT_EQ(inMemory(), before) << "not granted in memory either";
        EXPECT_EQ(notices, noticesBefore + 1) << "the player is told";
    }

    // Room again and the notice closed: the next "data.php" exchange brings
    // the server's stocks, which hold the grant the save could not take.
    void takeTheGrantBackWithRoom()
    {
        disk->free();
        closeTheNotice();
        nextDataExchange();
        EXPECT_EQ(stored(), serverHeld()) << "the grant came back from the server";
        EXPECT_EQ(inMemory(), serverHeld());
        EXPECT_FALSE(StoredGrant::isServerAhead());
    }

    std::unique_ptr<SmallDisk> disk;
    int notices = 0;
    std::function<void()> closeNotice;
};

// A grant the server makes on its own account: taken with the disk full, it
// returns whether the popup showed it as a success.
struct ServerGrant {
    const char* name;
    std::function<bool()> takeWithTheDiskFull;
};

}  // namespace

TEST_F(GrantOnASmallDisk, AServersGrantNotStoredIsNotShownAndComesBackWithTheNextDataExchangeOnce)
{
    std::vector<char> task = serverReply(Json::Value(Json::objectValue), "newusertask.php");
    const std::vector<char> checkBonus = serverReply(Json::Value(Json::objectValue), "check_bonus.php");
    engine::UserDefault::getInstance()->setStringForKey("check_bonus",
                                                        std::string(checkBonus.begin(), checkBonus.end()));
    const std::vector<char> days = serverReply(Json::Value(Json::objectValue), "check_list.php");
    HttpGameData::parseCheckListData(&days);
    for (int next = 2; next <= GiftLayer::kTaskRewardLevel; ++next) {
        CounterUtility::getInstance()->unlockLevel(next);
    }
    CounterUtility::getInstance()->setCurrentGold(1000);
    CounterUtility::getInstance()->setvalue(1000, "CurrentGold");
    HeartSystemUtil::getInstance()->setCurHearts(5);
    HeartSystemUtil::getInstance()->saveTime();
    // The server follows the save's changes through the queue.
    HttpGameData::getInstance()->httpGameDataConfirm(ShopNewItemTypeGold, HttpGameDataConfirmActionGain, 1000);
    HttpGameData::getInstance()->httpGameDataConfirm(ShopNewItemTypeHeart, HttpGameDataConfirmActionSpend, 10);
    nextDataExchange();
    ASSERT_EQ(stored(), serverHeld());

    const auto giftShown = [](GiftLayer* gift) { return gift->getRunningAnimationCount() > 0; };
    // The heart sale first, while the hearts are below the cap.
    const ServerGrant grants[] = {
        {"a heart sale",
         [&] {
             engine::RefPtr<ShopLayer> shop = show(ShopLayer::create(ShopTypeHeart, nullptr));
             int shown = 0;
             shop->setBuyHeartCB([&shown](int) { ++shown; });
             tap(shop->getShopMenu()->getChildren().at(0));
             EXPECT_TRUE(settle(shop.get()));
             shop->removeFromParentAndCleanup(true);
             return shown > 0;
         }},
        {"the novice gift",
         [&] {
             engine::RefPtr<GiftLayer> gift = openGift(GiftTypeNovice);
             tap(gift->getReceiveButton());
             EXPECT_TRUE(settle(gift.get()));
             const bool isShown = giftShown(gift.get()) || !CounterUtility::getInstance()->getNoviceGift();
             gift->removeFromParentAndCleanup(true);
             return isShown;
         }},
        {"the task reward",
         [&] {
             engine::RefPtr<GiftLayer> gift = openGift(GiftTypeTask, &task);
             tap(gift->getReceiveButton());
             EXPECT_TRUE(settle(gift.get()));
             const bool isShown = giftShown(gift.get()) || !CounterUtility::getInstance()->getNewGuideGift();
             gift->removeFromParentAndCleanup(true);
             return isShown;
         }},
        {"today's sign-in",
         [&] {
             engine::RefPtr<SigninLayer> popup = show(SigninLayer::create());
             int signins = 0;
             popup->setSigninCB([&signins] { ++signins; });
             tap(popup->getSignButton());
             EXPECT_TRUE(settle(popup.get()));
             const int today = popup->getToday();
             const bool isShown = signins > 0 || popup->getDayState(today) == SigninTypeSigned ||
                                  CounterUtility::getInstance()->getHasSignin(today);
             popup->removeFromParentAndCleanup(true);
             return isShown;
         }},
        {"a video reward after a win",
         [&] {
             Json::Value members(Json::objectValue);
             members["ad_type"] = 0;
             const std::vector<char> body = serverReply(members, "ad_bonus.php");
             Json::Value reply;
             GameJson::parse(HttpGameData::decodeRequestData(&body), reply);
             VideoBonus bonus;
             EXPECT_TRUE(VideoBonus::fromReply(reply, bonus));
             return bonus.grant();
         }},
    };
    for (const ServerGrant& grant : grants) {
        SCOPED_TRACE(grant.name);
        const Held before = stored();
        const int noticesBefore = notices;
        disk->fill();

        EXPECT_FALSE(grant.takeWithTheDiskFull()) << "not shown as a success";
        expectNotTaken(before, noticesBefore);
        EXPECT_NE(serverHeld(), before) << "the server has made the grant";

        takeTheGrantBackWithRoom();

        // A report whose removal failed with the grant was stored with the
        // queue since; the server's stocks brought its grant already. (The
        // heart timer's changes at the start reach the server with the next
        // exchange.)
        restartServices();
        replayAtTheNextStart(&PopupParts::grantItem, &ShopLayer::grantReplayedHeartSale);
        EXPECT_EQ(queuedNotify(), "null\n");
        nextDataExchange();
        EXPECT_EQ(stored(), serverHeld()) << "the next start's replay grants it no second time";
    }
}

TEST_F(GrantOnASmallDisk, AGiftPackNotStoredIsNotTakenAndIsGrantedOnceWhenThereIsRoom)
{
    const Held before = stored();
    disk->fill();
    engine::RefPtr<GiftLayer> gift = openGift(GiftTypePack);
    tap(gift->getReceiveButton());
    runSeconds(0.5f);
    EXPECT_EQ(gift->getRunningAnimationCount(), 0u) << "not shown as a success";
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(inMemory(), before);
    EXPECT_EQ(notices, 1);
    EXPECT_TRUE(serverRows("SELECT key_id FROM purchases").empty()) << "nothing reported";

    disk->free();
    closeTheNotice();
    tap(gift->getReceiveButton());
    ASSERT_TRUE(settle(gift.get()));
    EXPECT_GT(gift->getRunningAnimationCount(), 0u);
    EXPECT_EQ(stored(), serverHeld()) << "granted once, here and on the server";
    EXPECT_NE(stored(), before);
    EXPECT_EQ(serverRows("SELECT action, key_id FROM purchases"), std::vector<std::string>{"1|0"});
}

// The server made a sign-in and a video reward whose answers were lost; the
// next start's replay brings them while the disk is full. The reports leave
// the queue, so the save must take each grant whole or not at all and leave
// it to the server's stocks: nothing is kept in memory, the player is told,
// and the next "data.php" exchange brings the grant back.
TEST_F(GrantOnASmallDisk, AReplayedRewardNotStoredIsNotKeptAndComesBackWithTheNextDataExchange)
{
    const struct {
        const char* name;
        int action;
        const char* endpoint;
    } cases[] = {
        {"today's sign-in", HttpGameData::kSigninAction, "check.php"},
        {"a video reward", HttpGameData::kVideoAction, "ad_bonus.php"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        HttpGameData* queue = HttpGameData::getInstance();
        Json::Value members(Json::objectValue);
        members["ad_type"] = 0;
        members[HttpGameData::kIdMember] = queue->httpGameNotifyConfirm(test.action, 0, 0);
        ASSERT_TRUE(queue->saveHttpConfirmData());
        serverReply(members, test.endpoint);  // its answer is lost
        const Held before = stored();
        ASSERT_NE(serverHeld(), before) << "the server has made the grant";
        const int noticesBefore = notices;

        restartServices();
        ASSERT_TRUE(replayAtTheNextStart([this](int itemId, int count) {
            disk->fill();
            PopupParts::grantItem(itemId, count);
        }));
        EXPECT_EQ(queuedNotify(), "null\n") << "its removal was stored before the grant";
        expectNotTaken(before, noticesBefore);
        EXPECT_TRUE(StoredGrant::isServerAhead());

        takeTheGrantBackWithRoom();
    }
}
