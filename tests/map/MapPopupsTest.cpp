/*
 * Checks how the level map's popups share its input, the save and the queue of records for the
 * server. A test prepares the save, starts the loopback server if it needs one, creates a map, and
 * triggers a map method, a tap or a video's end. It then waits for the request to be over and
 * compares the stored counters, the queued records, the endpoints seen by the proxy and the nodes
 * hanging on the map. Save, queue and settings are singletons, so loops over several cases have to
 * clear or preset what the case before left. Popups play in before their buttons are tapped, and a
 * popup that closes leaves its parent, so tests that look at it afterwards hold a reference first.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "Fault.h"
#include "MapWorld.h"
#include "QueueStoreBlock.h"
#include "SmallDisk.h"
#include "foundation/CellData.h"
#include "foundation/CounterUtility.h"
#include "foundation/GameJson.h"
#include "foundation/HeartSystemUtil.h"
#include "foundation/HttpGameData.h"
#include "foundation/StockCount.h"
#include "map/EnterGameLayer.h"
#include "map/HttpLoading.h"
#include "map/LevelHud.h"
#include "map/LevelLayer.h"
#include "map/LevelScene.h"
#include "map/MainScene.h"
#include "map/ScrollViewWithNoSwallow.h"
#include "overlays/NewGuideLayer.h"
#include "overlays/TipLayer.h"
#include "play/GameScene.h"
#include "shop/GiftLayer.h"
#include "shop/PopupParts.h"
#include "shop/ShopLayer.h"
#include "shop/SigninLayer.h"
#include "ZelLibs/AeAction3.2/AAObject.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/HttpRequest.h"
#include "engine/HttpResponse.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/UserDefault.h"

namespace {

using Record = std::array<int, 3>;  // type, action, count

// The guide's dialog panel has played in by then.
constexpr float kPanelShownSeconds = 0.6f;

// The level map of world 0 on a headless stage, with what its popups show
// loaded, and the game server over loopback when a test starts it. The
// player has 1000 gold and one bomb; the novice gift was offered earlier in
// this launch, so the map opens nothing by itself.
class MapPopupsOnServer : public MapWorld {
protected:
    void SetUp() override
    {
        // The sheets named below have to be loaded before a popup is checked: showsFrame() looks
        // frames up by name in the cache and answers false for a name it does not find there.
        MapWorld::SetUp();
        prepareDialogPlayer({"levelplist.plist", "leveleffects.plist", "jinbiplist.plist", "shopplist.plist",
                             "levelenter.plist", "propItem.plist", "guideplist.plist", "giftplist.plist",
                             "signinin.plist"});
    }

    void TearDown() override
    {
        // The derived part is undone before the base, the reverse of SetUp(), so that this still
        // runs while the base's world stands.
        TipLayer::setInstance();
        MapWorld::TearDown();
    }

    LevelLayer* showMap()
    {
        // World 0, without an unlock walk and without a level whose entry dialog is owed. Tests
        // that need either of those create the map themselves. The one frame lets the map enter
        // the stage, which then keeps it alive until it is removed from its parent.
        LevelLayer* map = LevelLayer::create(0, false, 0);
        stage->addChild(map);
        runFrames(1);
        return map;
    }

    // Waits until the dialog has popped in, so that its buttons can be tapped right away. The
    // result is null if the map opened no dialog.
    static EnterGameLayer* openEntryDialog(LevelLayer* map, int level)
    {
        map->addEnterGameLayer(level);
        advanceSeconds(kPoppedInSeconds);
        return childOf<EnterGameLayer>(map);
    }

    // A first sign-in against the server stores the bonus list, as the
    // start-up exchange does, and the network is on: a map that enters may
    // offer the sign-in by itself.
    void prepareSigninOffer()
    {
        // The ASSERT in this helper leaves the helper alone, not the test that called it. Callers
        // therefore wrap the call in ASSERT_NO_FATAL_FAILURE.
        startServer();
        LevelLayer* first = showMap();
        first->httpSignin();
        ASSERT_TRUE(settle(first));
        // The sign-in screen hangs on this first map and goes with it, which leaves the stage to
        // the map under test.
        first->removeFromParent();
        engine::UserDefault::getInstance()->setBoolForKey("isNetOpen", true);
    }

    // Frames until the map has no request on its way: its waiting overlay is
    // neither pending nor shown.
    static bool settle(LevelLayer* map)
    {
        // Both signs are needed. In the first half second a request shows as the pending action
        // that will bring up the overlay, later as the overlay itself. With no request started
        // this is true at once, so the trigger has to come before the wait.
        return runUntil([map] {
            return map->getActionByTag(HttpLoading::kShowActionTag) == nullptr && map->getWaitingOverlay() == nullptr;
        });
    }

    // Searches the direct children in their order and returns the first that is a T or derived
    // from it, or null. The pointer is not retained, so a test that closes the popup and still
    // reads it has to hold a RefPtr.
    template <class T>
    static T* childOf(const engine::Node* parent)
    {
        for (engine::Node* child : parent->getChildren()) {
            if (auto* found = dynamic_cast<T*>(child)) {
                return found;
            }
        }
        return nullptr;
    }

    // The video reward dialog: the map's popup that holds a menu of its own.
    static engine::Node* rewardDialog(const LevelLayer* map)
    {
        // The entry dialog carries a menu as well, so it is ruled out by its type. Another popup
        // at kPopupZ with a menu among its direct children would be taken for the reward, so this
        // is meant for maps where no such popup is up.
        for (engine::Node* child : map->getChildren()) {
            if (child->getLocalZOrder() == LevelLayer::kPopupZ && dynamic_cast<EnterGameLayer*>(child) == nullptr &&
                childOf<engine::Menu>(child) != nullptr) {
                return child;
            }
        }
        return nullptr;
    }

    // Collects direct children in child order. Labels nested deeper, such as those inside menu
    // items, are left out.
    static std::vector<std::string> labelTexts(const engine::Node* node)
    {
        std::vector<std::string> texts;
        for (engine::Node* child : node->getChildren()) {
            if (auto* label = dynamic_cast<engine::Label*>(child)) {
                texts.push_back(label->getString());
            }
        }
        return texts;
    }

    // An unknown frame name gives false rather than matching a sprite without a frame.
    static bool showsFrame(const engine::Node* node, const std::string& frame)
    {
        engine::SpriteFrame* wanted = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame);
        for (engine::Node* child : node->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            if (wanted != nullptr && sprite != nullptr && sprite->isFrameDisplayed(wanted)) {
                return true;
            }
        }
        return false;
    }

    // Needs a dialog with a menu whose first item is the one that collects. The tap takes the
    // dialog off the map, so the caller's pointer is not to be used afterwards.
    static void collect(const engine::Node* dialog)
    {
        advanceSeconds(kPoppedInSeconds);
        tap(childOf<engine::Menu>(dialog)->getChildren().at(0));
    }

    // The index follows the menu's child order; 2 is the start button. The dialog has to be there
    // and still hold its menu, since neither cast is checked.
    static engine::MenuItem* entryButton(EnterGameLayer* dialog, int index)
    {
        auto* menu = dynamic_cast<engine::Menu*>(dialog->getChildByTag(EnterGameLayer::kMenuTag));
        return dynamic_cast<engine::MenuItem*>(menu->getChildren().at(index));
    }

    // Began and Ended carry the same touch id and point, which makes a tap without movement. It
    // goes through the dispatcher instead of a callback, so a layer lying on top can take it
    // first.
    static void tapPoint(const engine::Vec2& point)
    {
        engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
        dispatcher->dispatchTouch(engine::EventDispatcher::TouchPhase::Began, 1, point);
        dispatcher->dispatchTouch(engine::EventDispatcher::TouchPhase::Ended, 1, point);
    }

    // Reduces the queue's "data" records to what tests compare and drops the ids. For example {0,
    // 1, 300} is 300 gold gained, {4, 0, 3} is three hearts spent and {1, 1, 1} is one bomb
    // gained.
    static std::vector<Record> queued()
    {
        std::vector<Record> records;
        for (const Json::Value& record : HttpGameData::getInstance()->getQueueRoot()["data"]) {
            records.push_back({record["type"].asInt(), record["action"].asInt(), record["count"].asInt()});
        }
        return records;
    }

    // The endpoints the game sent, without the logins the channel put first.
    std::vector<std::string> requestsBesidesLogin() const
    {
        // Order and repeats are kept, so comparing the list also shows that no request was sent
        // twice.
        std::vector<std::string> endpoints;
        for (const std::string& endpoint : proxy->endpoints()) {
            if (endpoint != "login.php") {
                endpoints.push_back(endpoint);
            }
        }
        return endpoints;
    }

    // The "ad_type" of each "ad_bonus.php" request, in order.
    std::vector<int> videoAdTypes() const
    {
        std::vector<int> types;
        // A request whose body does not parse adds no entry, so a broken report shows up as a list
        // that is too short.
        for (const RecordingProxy::Request& request : proxy->requests()) {
            Json::Value body;
            if (request.endpoint == "ad_bonus.php" && GameJson::parse(request.body, body)) {
                types.push_back(body["ad_type"].asInt());
            }
        }
        return types;
    }

    static int stored(const char* key) { return CounterUtility::getInstance()->getValueOf(key); }
    // The default of -1 tells a setting that was not stored from a count of 0.
    static int setting(const char* key) { return engine::UserDefault::getInstance()->getIntegerForKey(key, -1); }
};

// The video pays twice over. The game itself adds 300 gold at once and queues it for the server,
// then the server's reply adds a bomb, which is not queued because the server already knows of it.
// Both have to reach the open dialog's own numbers, since the start writes those back to the save.
TEST_F(MapPopupsOnServer, TheDialogsGoldVideoPaysAtOnceAndTheServersRewardJoinsTheOpenDialogWhoseStartKeepsIt)
{
    unlockLevelsUpTo(12);
    startServer();
    LevelLayer* map = showMap();
    EnterGameLayer* dialog = openEntryDialog(map, 10);
    ASSERT_NE(dialog, nullptr);
    CounterUtility* save = CounterUtility::getInstance();
    // Called for its effect, despite the name: it marks the next video to end as the entry
    // dialog's gold video.
    save->isVideoUpGold();

    map->videoShowEnd(true);
    EXPECT_EQ(stored("CurrentGold"), 1300);
    // The dialog works on a gold number of its own. If the 300 reached the save alone, the start
    // would write the old 1000 back.
    EXPECT_EQ(save->getEnterGoldNum(), 1300);
    // The mark is used up by the video, so the next one does not pay the 300 again.
    EXPECT_EQ(save->getVideoUpPersent(), 0);
    EXPECT_EQ(queued(), (std::vector<Record>{{0, 1, 300}}));
    EXPECT_EQ(map->getHud()->getGoldLabel()->getString(), "1300");
    EXPECT_FALSE(map->isLevelLayerTouchEnabled());

    ASSERT_TRUE(settle(map));
    EXPECT_EQ(requestsBesidesLogin(), std::vector<std::string>{"ad_bonus.php"});
    // Type 0 is a map video without the gold button; the button's videos go out as type 2.
    EXPECT_EQ(videoAdTypes(), std::vector<int>{0});
    // The server's first reward of a map video: one bomb, saved and in the dialog.
    engine::Node* reward = rewardDialog(map);
    ASSERT_NE(reward, nullptr);
    EXPECT_TRUE(showsFrame(reward, "propItem1.png"));
    EXPECT_EQ(labelTexts(reward), std::vector<std::string>{"×1"});
    EXPECT_EQ(stored("CurrentBoom"), 2);
    EXPECT_EQ(dialog->getItemCount(1), 2);
    EXPECT_EQ(dialog->getCountLabel(1)->getString(), "2");

    collect(reward);
    EXPECT_EQ(rewardDialog(map), nullptr);
    EXPECT_FALSE(map->isLevelLayerTouchEnabled()) << "the entry dialog is still open";
    EXPECT_EQ(map->getHud()->getGoldLabel()->getString(), "1300");

    tap(entryButton(dialog, 2));
    advanceSeconds(kHeartsAndBurstSeconds);
    // The start stores the dialog's numbers. Gold is 1300 on both sides, so the difference is 0
    // and the three hearts are the one new record.
    EXPECT_EQ(stored("CurrentGold"), 1300);
    EXPECT_EQ(stored("CurrentBoom"), 2);
    EXPECT_EQ(stored("GameBoom"), 2);
    EXPECT_EQ(queued(), (std::vector<Record>{{0, 1, 300}, {4, 0, 3}})) << "no gold counts as spent";
}

// Follows two balances. The bomb bought in the dialog lowers the dialog's gold from 1000 to 700
// and leaves the saved 1000 alone. The reward of 100 raises both, to 1100 saved and 800 in the
// dialog. The start stores 800 and queues 300 gold as spent, the bomb's price, and not a sum
// distorted by the reward.
TEST_F(MapPopupsOnServer, AGoldRewardDuringTheDialogIsSavedAtOnceAndTheStartNeitherLosesItNorQueuesItAsSpent)
{
    unlockLevelsUpTo(12);
    engine::UserDefault::getInstance()->setIntegerForKey("userdefault_ad_count_videonum", 3);
    engine::UserDefault::getInstance()->setIntegerForKey("userdefault_ad_count_shop", 3);
    startServer();
    LevelLayer* map = showMap();
    // The gold button is used before the dialog opens, and its choice still holds when the video
    // ends. That is why the server answers with 100 gold and not with a bomb.
    map->addGoldFromVideo(nullptr);
    EnterGameLayer* dialog = openEntryDialog(map, 10);
    tap(dialog->getChildByTag(1));  // a bomb for 300
    map->videoShowEnd(true);
    ASSERT_TRUE(settle(map));
    // The map's gold button's reward: 100 gold.
    EXPECT_EQ(stored("CurrentGold"), 1100);
    EXPECT_EQ(CounterUtility::getInstance()->getEnterGoldNum(), 800);
    collect(rewardDialog(map));
    // While the dialog is open the map's label follows the dialog's gold, not the 1100 in the
    // save.
    EXPECT_EQ(map->getHud()->getGoldLabel()->getString(), "800");

    tap(entryButton(dialog, 2));
    advanceSeconds(kHeartsAndBurstSeconds);
    EXPECT_EQ(stored("CurrentGold"), 800);
    EXPECT_EQ(queued(), (std::vector<Record>{{4, 0, 3}, {0, 0, 300}, {1, 1, 1}}));
}

TEST_F(MapPopupsOnServer, AfterTheGoldButtonEveryVideoIsReportedAsItsAndTheLastVideoTakesTheButtonOutOfService)
{
    engine::UserDefault::getInstance()->setIntegerForKey("userdefault_ad_count_videonum", 2);
    engine::UserDefault::getInstance()->setIntegerForKey("userdefault_ad_count_shop", 3);
    startServer();
    LevelLayer* map = showMap();
    LevelHud* hud = map->getHud();
    // Called once for both videos below: the choice of the gold button outlasts the first one, so
    // both are reported as type 2.
    map->addGoldFromVideo(nullptr);
    for (const int left : {1, 0}) {
        map->videoShowEnd(true);
        ASSERT_TRUE(settle(map));
        engine::Node* reward = rewardDialog(map);
        ASSERT_NE(reward, nullptr);
        EXPECT_TRUE(showsFrame(reward, "propItem0.png"));
        EXPECT_EQ(labelTexts(reward), std::vector<std::string>{"×100"});
        EXPECT_EQ(setting("userdefault_ad_count_videonum"), left);
        EXPECT_EQ(hud->getVideoCountLabel()->getString(), std::to_string(left));
        // At 0 videos left the button is disabled and its count hidden, while one video left keeps
        // both in use.
        EXPECT_EQ(hud->getVideoGoldItem()->isEnabled(), left > 0);
        EXPECT_EQ(hud->getVideoCountLabel()->isVisible(), left > 0);
        collect(reward);
        // No entry dialog is open here, so collecting the reward gives the input back.
        EXPECT_TRUE(map->isLevelLayerTouchEnabled());
    }
    EXPECT_EQ(videoAdTypes(), (std::vector<int>{2, 2}));
    EXPECT_EQ(stored("CurrentGold"), 1200);
    EXPECT_EQ(map->getHud()->getGoldLabel()->getString(), "1200");
    // The server's counts of the other videos, from the last reply.
    EXPECT_EQ(setting("userdefault_ad_count_map"), 5);
    // Preset to 3 above, so the 5 proves that the reply's count replaced the stored one.
    EXPECT_EQ(setting("userdefault_ad_count_shop"), 5);
    EXPECT_EQ(queued(), std::vector<Record>{}) << "the server made the grant";
}

TEST_F(MapPopupsOnServer, AVideoOfALevelEndingOnTheMapPaysItsGoldWithoutARequestAndAnUnwatchedOnePaysNothing)
{
    // The purpose picks the mark set before the video ends: 3 for a video of a level, 2 for the
    // entry dialog's gold video, 0 for no mark. The records are what the queue must hold
    // afterwards.
    struct Case {
        int purpose;
        bool watched;
        int goldBefore;
        int goldAfter;
        std::vector<Record> records;
    };
    // The limit applies to the stock and not to the record. From kMax - 1 the 300 gold take the
    // save up to kMax, yet the full 300 are queued. A stock of INT_MAX is above the limit already
    // and stays as it is, neither cut down nor increased.
    const std::vector<Case> cases = {
        {3, true, 1000, 1300, {{0, 1, 300}}},
        {0, false, 1000, 1000, {}},
        {2, false, 1000, 1000, {}},
        {3, true, StockCount::kMax - 1, StockCount::kMax, {{0, 1, 300}}},
        // A save from before the limit neither grows nor overflows.
        {3, true, INT_MAX, INT_MAX, {{0, 1, 300}}},
    };
    startServer();
    LevelLayer* map = showMap();
    CounterUtility* save = CounterUtility::getInstance();
    // With the sound setting off, the end of a video has to bring the effects volume to 0. Each
    // case raises the volume to 0.5 first, so the 0 read later must come from videoShowEnd().
    engine::UserDefault::getInstance()->setBoolForKey("isSoundOpen", false);
    for (const Case& c : cases) {
        // Both the current value and the stored key are set, so that they agree whichever of the
        // two the map reads.
        save->setCurrentGold(c.goldBefore);
        save->setvalue(c.goldBefore, "CurrentGold");
        // These two calls clear the records of the case before, so that queued() below shows this
        // case alone.
        HttpGameData::getInstance()->getHttpConfirm();
        HttpGameData::getInstance()->resetHttpConfirm();
        if (c.purpose == 3) {
            save->isVideoUpGoldInGame();
        } else if (c.purpose == 2) {
            save->isVideoUpGold();
        }
        engine::AudioEngine::getInstance()->setEffectsVolume(0.5f);
        map->videoShowEnd(c.watched);
        // Longer than the half second after which a request would bring up the waiting overlay, so
        // its absence below means that none was pending.
        advanceSeconds(0.6f);
        EXPECT_EQ(stored("CurrentGold"), c.goldAfter) << c.purpose << " " << c.goldBefore;
        EXPECT_EQ(queued(), c.records) << c.purpose << " " << c.goldBefore;
        EXPECT_EQ(engine::AudioEngine::getInstance()->getEffectsVolume(), 0.0f);
        EXPECT_EQ(map->getWaitingOverlay(), nullptr);
        // Drops the mark the case may have set. An unwatched video could otherwise hand it on to
        // the next case.
        save->isNotVideoUpPersent();
    }
    // The server is running, so an empty list means that the map sent nothing, not even a login.
    EXPECT_EQ(proxy->endpoints(), std::vector<std::string>{});
}

TEST_F(MapPopupsOnServer, AVideoRewardThatTheGameCannotUseGrantsAndShowsNothing)
{
    // The number of map videos is what the setting reads after the reply, starting from a preset
    // 9. A 3 was taken from the reply even where the reward was refused; a 0 stands for a count
    // that could not be read.
    struct Case {
        const char* reply;
        bool isShown;
        int heartsAdded;
        int mapVideos;
    };
    // Each refused row breaks one rule: an item id that is unknown, negative or a string, a status
    // that is not the number 1, a count that is fractional, negative or too large. The videos left
    // are read separately, so "map": "3" gives 0 by its own type and not because of the 5.5 beside
    // it.
    const std::vector<Case> cases = {
        {R"({"bonus_status": 1, "item_id": 7, "item_count": 5, "map": 3, "shop": 2})", false, 0, 3},
        {R"({"bonus_status": 1, "item_id": -1, "item_count": 5, "map": 3, "shop": 2})", false, 0, 3},
        {R"({"bonus_status": 1, "item_id": "4", "item_count": 5, "map": 3, "shop": 2})", false, 0, 3},
        {R"({"bonus_status": "1", "item_id": 4, "item_count": 5, "map": 3, "shop": 2})", false, 0, 3},
        {R"({"bonus_status": 1, "item_id": 4, "item_count": 5.5, "map": "3", "shop": 2})", false, 0, 0},
        {R"({"bonus_status": 0, "item_id": 4, "item_count": 5, "map": 3, "shop": 2})", false, 0, 3},
        {R"({"bonus_status": 1, "item_id": 4, "item_count": -5, "map": 3, "shop": 2})", false, 0, 3},
        {R"({"bonus_status": 1, "item_id": 0, "item_count": 100000000, "map": 3, "shop": 2})", false, 0, 3},
        {R"({"bonus_status": 1, "item_id": 4, "item_count": 5, "map": 3, "shop": 2})", true, 5, 3},
        {"not encoded text", false, 0, 0},
    };
    const engine::LogCapture log;
    LevelLayer* map = showMap();
    HeartSystemUtil* hearts = HeartSystemUtil::getInstance();
    for (const Case& c : cases) {
        engine::UserDefault::getInstance()->setIntegerForKey("userdefault_ad_count_map", 9);
        engine::UserDefault::getInstance()->setIntegerForKey("userdefault_ad_count_shop", 9);
        const int heartsBefore = hearts->getCurHearts();
        // The input is off, as it is while a request runs. A refused reward has to switch it on
        // again, and a shown one leaves it off until the dialog is closed.
        map->setLevelLayerTouchEnabled(false);
        const std::string text = c.reply;
        // A JSON reply is put into the server's encoding. The last case goes in raw, to reach the
        // path for a body that cannot be decoded.
        const std::vector<char> body =
            text.front() == '{' ? serverBody(text) : std::vector<char>(text.begin(), text.end());
        // The handler is called directly with a made-up response, so no server is needed. That
        // response lives until the end of this statement.
        map->httpOnVideoShowEndRequestCB(nullptr, replyTo("ad_bonus.php", body).get());
        engine::Node* reward = rewardDialog(map);
        EXPECT_EQ(reward != nullptr, c.isShown) << c.reply;
        // Compared as a difference, because the hearts stay in the save from one case to the next.
        EXPECT_EQ(hearts->getCurHearts() - heartsBefore, c.heartsAdded) << c.reply;
        EXPECT_EQ(map->isLevelLayerTouchEnabled(), !c.isShown) << c.reply;
        EXPECT_EQ(setting("userdefault_ad_count_map"), c.mapVideos) << c.reply;
        if (reward != nullptr) {
            EXPECT_TRUE(showsFrame(reward, "propItem4.png"));
            EXPECT_EQ(labelTexts(reward), std::vector<std::string>{"×5"});
            // Taken away without collecting, or the next case would find this dialog and count it
            // as its own.
            reward->removeFromParent();
        }
    }
    EXPECT_EQ(stored("CurrentGold"), 1000);
    EXPECT_EQ(stored("CurrentBoom"), 1);
    EXPECT_TRUE(log.contains("ad_bonus.php: \"item_count\" is -5, not a count of 0 to 99999999; refused"))
        << log.text();
}

TEST_F(MapPopupsOnServer, TheDialogsGoldVideoAndTheRewardJoiningTheDialogSaturateAtTheMostAPlayerCanHold)
{
    unlockLevelsUpTo(12);
    CounterUtility* save = CounterUtility::getInstance();
    // One below the limit, so the 300 gold of the video would pass it: the sum has to stop at kMax
    // in the save, in the dialog and on the label alike.
    save->setCurrentGold(StockCount::kMax - 1);
    save->setvalue(StockCount::kMax - 1, "CurrentGold");
    // A save from before the limit: its bombs neither grow nor overflow.
    save->setCurrentBoom(INT_MAX);
    startServer();
    LevelLayer* map = showMap();
    EnterGameLayer* dialog = openEntryDialog(map, 10);
    ASSERT_NE(dialog, nullptr);
    save->isVideoUpGold();

    map->videoShowEnd(true);
    EXPECT_EQ(stored("CurrentGold"), StockCount::kMax);
    EXPECT_EQ(save->getEnterGoldNum(), StockCount::kMax);
    EXPECT_EQ(map->getHud()->getGoldLabel()->getString(), std::to_string(StockCount::kMax));

    ASSERT_TRUE(settle(map));
    // The server's first reward of a map video: one bomb.
    ASSERT_NE(rewardDialog(map), nullptr);
    EXPECT_EQ(save->getCurrentBoom(), INT_MAX);
    EXPECT_EQ(dialog->getItemCount(1), INT_MAX);
}

// While the reward of the dialog's gold video is on its way, the dialog's
// start does nothing: leaving the map then would lose what the server
// grants. Whatever ends the request, the dialog takes touches again.
TEST_F(MapPopupsOnServer, WhileTheVideoRewardIsOnItsWayTheEntryDialogTakesNoTouch)
{
    unlockLevelsUpTo(12);
    startServer();
    // Each fault comes with the way to close the popup it leads to: a late reply ends in the
    // reward dialog, a late error status in the network prompt.
    const std::vector<std::pair<const char*, std::function<void(LevelLayer*)>>> outcomes = {
        {"delay:300", [](LevelLayer* map) { collect(rewardDialog(map)); }},
        {"delay:300,status:500", [](LevelLayer* map) { childOf<TipLayer>(map)->closeCB(nullptr); }},
    };
    for (const auto& [fault, close] : outcomes) {
        server->get().setFault("ad_bonus.php", *gameserver::Fault::parse(fault));
        LevelLayer* map = showMap();
        // Held: a start that went through would free it.
        const engine::RefPtr<EnterGameLayer> dialog(openEntryDialog(map, 10));
        const int hearts = HeartSystemUtil::getInstance()->getCurHearts();
        CounterUtility::getInstance()->isVideoUpGold();
        map->videoShowEnd(true);
        tap(entryButton(dialog.get(), 2));
        advanceSeconds(kHeartsAndBurstSeconds);
        // A start that went through would have cost three hearts, so an unchanged count shows that
        // the tap was ignored.
        EXPECT_EQ(HeartSystemUtil::getInstance()->getCurHearts(), hearts) << fault;
        ASSERT_EQ(dialog->getParent(), map) << fault;

        ASSERT_TRUE(settle(map)) << fault;
        close(map);
        auto* menu = dynamic_cast<engine::Menu*>(dialog->getChildByTag(EnterGameLayer::kMenuTag));
        // The dialog's menu and the map's input are switched separately. The end of the request
        // frees the menu, while the map stays closed as long as the dialog lies over it.
        EXPECT_TRUE(menu->isEnabled()) << fault;
        EXPECT_FALSE(map->isLevelLayerTouchEnabled()) << fault << ": the dialog is still open";
        map->removeFromParent();
    }
}

// The map's scene replaced while the server grants a map video's reward:
// the reply still comes, and the save keeps the reward.
TEST_F(MapPopupsOnServer, LeavingTheMapWhileTheVideoRewardIsOnItsWayKeepsTheReward)
{
    startServer();
    // The first request brings a login with it, hence the two replies. With the login done, the
    // reward request later goes out at once and is already on its way when the map is left.
    send(Json::Value(Json::objectValue), "ad_count.php", true);
    ASSERT_TRUE(waitForReplies(2)) << "logged in";
    server->get().setFault("ad_bonus.php", *gameserver::Fault::parse("delay:300"));
    // A real scene is used here instead of the test's stage, so that replacing it frees the map as
    // in the game. The swap takes place in the frames that follow, which is why the map is awaited
    // and not read at once.
    engine::Director::getInstance()->replaceScene(LevelScene::create(0, false, 0));
    ASSERT_TRUE(runUntil([] { return LevelLayer::getInstance() != nullptr; }));
    runFrames(1);
    LevelLayer::getInstance()->videoShowEnd(true);
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    runFrames(2);
    ASSERT_EQ(LevelLayer::getInstance(), nullptr) << "the map has gone";

    // The server's first reward of a map video is one bomb.
    EXPECT_TRUE(runUntil([] { return stored("CurrentBoom") == 2; })) << stored("CurrentBoom");
    EXPECT_TRUE(log_->contains("ad_bonus.php: the reply came after the level map had gone; the reward is kept"))
        << log_->text();
}

// The same for a heart sale of the map's shop: the shop makes the sale
// without the map, whose labels it no longer reaches (the sanitizer would
// see a reach into the freed map).
TEST_F(MapPopupsOnServer, LeavingTheMapWhileAHeartSaleIsOnItsWayKeepsTheHearts)
{
    startServer();
    // Logged in beforehand, so that the sale itself is the request under way when the map goes.
    send(Json::Value(Json::objectValue), "ad_count.php", true);
    ASSERT_TRUE(waitForReplies(2)) << "logged in";
    server->get().setFault("heart_buy.php", *gameserver::Fault::parse("delay:300"));
    HeartSystemUtil::getInstance()->setCurHearts(5);
    engine::Director::getInstance()->replaceScene(LevelScene::create(0, false, 0));
    ASSERT_TRUE(runUntil([] { return LevelLayer::getInstance() != nullptr; }));
    runFrames(1);
    LevelLayer::getInstance()->addShopLayer(ShopTypeHeart, nullptr);
    advanceSeconds(kPoppedInSeconds);
    ShopLayer* shop = childOf<ShopLayer>(LevelLayer::getInstance());
    ASSERT_NE(shop, nullptr);
    tap(shop->getShopMenu()->getChildren().at(0));
    // Waits until the proxy has seen the sale. Leaving earlier could mean that no sale was under
    // way at all. The check for an empty list guards back().
    ASSERT_TRUE(runUntil([this] { return !proxy->endpoints().empty() && proxy->endpoints().back() == "heart_buy.php"; }))
        << "the sale is on its way";
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    runFrames(2);
    ASSERT_EQ(LevelLayer::getInstance(), nullptr) << "the map has gone";

    // The gold paid for the heart: the sale was made.
    EXPECT_TRUE(runUntil([] { return stored("CurrentGold") == 900; })) << stored("CurrentGold");
}

TEST_F(MapPopupsOnServer, SigninAsksForTheBonusListOnlyUntilItIsStoredThenForTheDaysAndOpensTheScreen)
{
    startServer();
    LevelLayer* map = showMap();
    // The proxy's list grows over both rounds, so the second expectation contains the first. The
    // second round adds "check_list.php" alone, because the bonus list is stored by then.
    for (const std::vector<std::string>& expected :
         {std::vector<std::string>{"check_bonus.php", "check_list.php"},
          std::vector<std::string>{"check_bonus.php", "check_list.php", "check_list.php"}}) {
        map->httpSignin();
        EXPECT_FALSE(map->isLevelLayerTouchEnabled());
        ASSERT_TRUE(settle(map));
        EXPECT_EQ(requestsBesidesLogin(), expected);
        EXPECT_FALSE(engine::UserDefault::getInstance()->getStringForKey("check_bonus", "").empty());
        SigninLayer* signin = childOf<SigninLayer>(map);
        ASSERT_NE(signin, nullptr);
        EXPECT_EQ(signin->getLocalZOrder(), 5);
        EXPECT_FALSE(map->isLevelLayerTouchEnabled());
        unlockLevelsUpTo(2);  // past the first level no guide follows
        // Closing takes the screen off the map, which held it. Without this reference the check of
        // its parent would read a freed object.
        const engine::RefPtr<SigninLayer> held(signin);
        signin->close();
        EXPECT_EQ(signin->getParent(), nullptr);
        EXPECT_EQ(childOf<NewGuideLayer>(map), nullptr);
        EXPECT_TRUE(map->isLevelLayerTouchEnabled());
    }
}

TEST_F(MapPopupsOnServer, ClosingTheSigninOfAPlayerPastTheFirstLevelOpensTheUntakenNoviceGiftWithTheInputOff)
{
    unlockLevelsUpTo(3);
    LevelLayer* map = showMap();
    // Set once the map is up, so the map did not offer the gift on opening and it can come from
    // the closing sign-in alone.
    CounterUtility::getInstance()->showNoviceGift = true;
    map->addSignin();
    const engine::RefPtr<SigninLayer> signin(childOf<SigninLayer>(map));
    ASSERT_TRUE(signin);
    signin->close();
    ASSERT_NE(childOf<GiftLayer>(map), nullptr);
    // The offer is used up as the gift opens, so a later sign-in does not open it again.
    EXPECT_FALSE(CounterUtility::getInstance()->showNoviceGift);
    // The input passes from the sign-in straight to the gift, without the map being usable in
    // between.
    EXPECT_FALSE(map->isLevelLayerTouchEnabled());
}

TEST_F(MapPopupsOnServer, TheLevelOneGuideRunsFromTheMapsOpeningSigninToTheEntryDialogOfLevelOne)
{
    ASSERT_NO_FATAL_FAILURE(prepareSigninOffer());
    // Has to be set before the map is created, since the map looks at it when it enters.
    CounterUtility::getInstance()->showSignin = true;

    LevelLayer* map = showMap();
    // The map opens the sign-in after a short delay and not in its first frame.
    advanceSeconds(0.35f);
    const engine::RefPtr<SigninLayer> signin(childOf<SigninLayer>(map));
    ASSERT_TRUE(signin) << "the map opens the sign-in by itself";
    EXPECT_FALSE(map->isLevelLayerTouchEnabled());
    advanceSeconds(kPoppedInSeconds);
    signin->close();
    NewGuideLayer* guide = childOf<NewGuideLayer>(map);
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->getLocalZOrder(), 5);
    // The guide needs the map to stand still, because the spot it lets through lies over a level
    // button.
    EXPECT_FALSE(map->getScrollView()->isEnabled());
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const engine::Vec2 middle(window.width / 2, window.height / 2);

    // Two dialogs, each passed by a touch anywhere once its panel is in.
    for (int step = 0; step < 2; ++step) {
        EXPECT_EQ(guide->getCurrentIndex(), step);
        advanceSeconds(kPanelShownSeconds);
        tapPoint(middle);
    }
    // Step 2 waits for the button and not for a touch anywhere. It has a single touch area, the
    // button of level 1.
    ASSERT_EQ(guide->getCurrentIndex(), 2);
    ASSERT_EQ(guide->getTouchRects().size(), 1u);
    // The map under the guide takes no touch: a tap beside the button does nothing.
    tapPoint(engine::Vec2(1.0f, 1.0f));
    EXPECT_EQ(childOf<EnterGameLayer>(map), nullptr);
    // This one tap ends the guide and opens the entry dialog, so the input stays off throughout.
    tap(map->getLevelButtons().at(0));
    EXPECT_EQ(childOf<NewGuideLayer>(map), nullptr);
    EnterGameLayer* dialog = childOf<EnterGameLayer>(map);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getLevel(), 1);
    EXPECT_FALSE(map->isLevelLayerTouchEnabled());
}

// The map's own popups come one at a time: the entry dialog the unlock walk
// opens waits while the sign-in or the novice gift the map opened is up,
// and opens once it closes.
TEST_F(MapPopupsOnServer, TheWalksEntryDialogWaitsForTheMapsOwnPopupToClose)
{
    ASSERT_NO_FATAL_FAILURE(prepareSigninOffer());
    // Comes after the sign-in was prepared. Past the first level no guide follows the sign-in, so
    // the dialog is next in line when the popup closes.
    unlockLevelsUpTo(5);

    struct PopupCase {
        const char* name;
        bool isSignin;
    };
    for (const PopupCase popup : {PopupCase{"sign-in", true}, PopupCase{"novice gift", false}}) {
        SCOPED_TRACE(popup.name);
        CounterUtility* save = CounterUtility::getInstance();
        // Exactly one of the two offers is open in each round, so the map has one popup of its own
        // to show.
        save->showSignin = popup.isSignin;
        save->showNoviceGift = !popup.isSignin;
        // The second argument asks for the unlock walk, which ends by opening the entry dialog of
        // the level reached.
        LevelLayer* map = LevelLayer::create(0, true, 0);
        stage->addChild(map);
        // Long enough for the whole walk, so a dialog that is absent afterwards is being held back
        // and not merely late.
        advanceSeconds(2.5f);
        ASSERT_EQ(childOf<SigninLayer>(map) != nullptr, popup.isSignin);
        ASSERT_EQ(childOf<GiftLayer>(map) != nullptr, !popup.isSignin);
        EXPECT_EQ(childOf<EnterGameLayer>(map), nullptr) << "the walk has ended; its dialog waits";

        if (popup.isSignin) {
            const engine::RefPtr<SigninLayer> signin(childOf<SigninLayer>(map));
            signin->close();
        } else {
            const engine::RefPtr<GiftLayer> gift(childOf<GiftLayer>(map));
            gift->close(nullptr);
        }
        // No frame runs between the close and this check: the waiting dialog opens within the
        // close itself.
        EnterGameLayer* dialog = childOf<EnterGameLayer>(map);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->getLevel(), 5);
        EXPECT_FALSE(map->isLevelLayerTouchEnabled());
        map->removeFromParent();
    }
}

// A new player's map that owes the entry dialog of level 1 (a replay) and
// opened its sign-in first: closing the sign-in opens the dialog, and the
// map guide the sign-in leads into waits until the dialog closes.
TEST_F(MapPopupsOnServer, ANewPlayersGuideAfterTheSigninWaitsForTheDialogTheMapOwes)
{
    ASSERT_NO_FATAL_FAILURE(prepareSigninOffer());
    CounterUtility::getInstance()->showSignin = true;
    // The last argument is the level whose entry dialog the map owes on opening, here level 1.
    LevelLayer* map = LevelLayer::create(0, false, 1);
    stage->addChild(map);
    advanceSeconds(2.0f);
    const engine::RefPtr<SigninLayer> signin(childOf<SigninLayer>(map));
    ASSERT_TRUE(signin);
    ASSERT_EQ(childOf<EnterGameLayer>(map), nullptr);

    // Two things wait on this close, the owed dialog and the guide. The dialog goes first, and its
    // own close then starts the guide, so the two are not on the map together.
    signin->close();
    EnterGameLayer* dialog = childOf<EnterGameLayer>(map);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(childOf<NewGuideLayer>(map), nullptr) << "the guide waits";
    advanceSeconds(kPoppedInSeconds);
    dialog->close();
    EXPECT_EQ(childOf<EnterGameLayer>(map), nullptr);
    EXPECT_NE(childOf<NewGuideLayer>(map), nullptr);
}

TEST_F(MapPopupsOnServer, ALoginThatGivesNoUserEndsTheRequestWithoutAnotherLogin)
{
    startServer();
    gameserver::Fault broken;
    // The login is answered with a reply that cannot be decoded, so the game gets no user from it.
    broken.undecodable = true;
    ASSERT_TRUE(server->get().setFault("login.php", broken));
    LevelLayer* map = showMap();
    map->videoShowEnd(true);
    ASSERT_TRUE(settle(map));
    // Gives a second login time to appear. Without the pause the list below could match just
    // because it was read too early.
    runFor(200);
    // The reward request itself is not sent either, as it depends on the login.
    EXPECT_EQ(proxy->endpoints(), std::vector<std::string>{"login.php"});
    EXPECT_EQ(rewardDialog(map), nullptr);
    EXPECT_TRUE(map->isLevelLayerTouchEnabled());
}

TEST_F(MapPopupsOnServer, AGuideThatEndsOnNoLevelGivesTheMapItsScrollViewAndInputBack)
{
    unlockLevelsUpTo(2);
    LevelLayer* map = showMap();
    // Together with the next line this puts the map into the state of a running guide, with the
    // scroll view and the input taken away, so that finishGuide() has something to give back.
    map->startGuide();
    map->setLevelLayerTouchEnabled(false);
    EXPECT_TRUE(map->getGuideTouchRectByTag(0).empty());
    EXPECT_TRUE(map->getGuideTouchRectByTag(26).empty()) << "level 26 is not on this world's map";
    // adopt() takes over the reference that new created instead of adding another, so the guide is
    // freed at the end of the test.
    const auto end = engine::RefPtr<NewGuide>::adopt(new NewGuide());
    end->setIsLast(true);
    map->finishGuide(end.get());
    EXPECT_EQ(childOf<EnterGameLayer>(map), nullptr);
    EXPECT_TRUE(map->getScrollView()->isEnabled());
    EXPECT_TRUE(map->isLevelLayerTouchEnabled());
}

TEST_F(MapPopupsOnServer, AnUnreachableServerShowsTheNetworkPromptWhoseCloseGivesTheInputBackUnlessADialogIsOpen)
{
    unlockLevelsUpTo(12);
    // No server is started, so the requests fail. The first round fails a sign-in on the bare map,
    // the second a video's report with the entry dialog open.
    for (const bool withDialog : {false, true}) {
        LevelLayer* map = showMap();
        if (withDialog) {
            openEntryDialog(map, 10);
            map->videoShowEnd(true);
        } else {
            map->httpSignin();
        }
        ASSERT_TRUE(runUntil([map] { return childOf<TipLayer>(map) != nullptr; }));
        TipLayer* prompt = childOf<TipLayer>(map);
        // Above the popups at 5, so the prompt can be reached while one of them is open.
        EXPECT_EQ(prompt->getLocalZOrder(), 100);
        EXPECT_EQ(prompt->getTitleStr(), "提示");
        EXPECT_EQ(prompt->getContentStr(), "网络无法连接,请重试!");
        EXPECT_EQ(map->getWaitingOverlay(), nullptr);
        EXPECT_FALSE(map->isLevelLayerTouchEnabled());
        prompt->closeCB(nullptr);
        EXPECT_EQ(childOf<TipLayer>(map), nullptr);
        // Closing the prompt frees the map in the first round. In the second the entry dialog is
        // still up and keeps the input off.
        EXPECT_EQ(map->isLevelLayerTouchEnabled(), !withDialog) << withDialog;
        EXPECT_EQ(childOf<SigninLayer>(map), nullptr);
        map->removeFromParent();
    }
}

TEST_F(MapPopupsOnServer, TheTaskRewardOpensTheGiftScreenUntilTheServerSaysItWasTaken)
{
    // On level 9 the map asks for the task reward as it arrives.
    unlockLevelsUpTo(9);
    startServer();
    LevelLayer* map = showMap();
    // The request begins while the map enters, so the input is already off after the first frame.
    EXPECT_FALSE(map->isLevelLayerTouchEnabled());
    ASSERT_TRUE(settle(map));
    EXPECT_EQ(requestsBesidesLogin(), std::vector<std::string>{"newusertask.php"});
    GiftLayer* gift = childOf<GiftLayer>(map);
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(gift->getLocalZOrder(), 5);
    EXPECT_FALSE(map->isLevelLayerTouchEnabled()) << "the gift screen gives it back when it closes";
    // Removed and not closed, to clear the map for the replies below, which each have to open a
    // popup of their own.
    gift->removeFromParent();

    struct Case {
        const char* status;
        bool isTaken;
    };
    // The status counts as taken if it is the JSON value true. The number 1 and the string "true"
    // are no booleans, so the gift opens for them.
    for (const Case& c : {Case{"true", true}, Case{"1", false}, Case{"\"true\"", false}}) {
        const std::vector<char> body = serverBody(std::string(R"({"status": )") + c.status + R"(, "bonus": []})");
        map->httpOnNewuserTaskRequestCB(nullptr, replyTo("newusertask.php", body).get());
        TipLayer* prompt = childOf<TipLayer>(map);
        EXPECT_EQ(prompt != nullptr, c.isTaken) << c.status;
        EXPECT_EQ(childOf<GiftLayer>(map) != nullptr, !c.isTaken) << c.status;
        if (prompt != nullptr) {
            EXPECT_EQ(prompt->getContentStr(), "已领取奖励");
            prompt->closeCB(nullptr);
            // With the reward taken, the task bar has nothing left to offer and leaves the HUD.
            EXPECT_TRUE(map->getHud()->getTaskBarNodes().empty());
            EXPECT_TRUE(map->isLevelLayerTouchEnabled());
        } else {
            childOf<GiftLayer>(map)->removeFromParent();
        }
    }
}

TEST_F(MapPopupsOnServer, TheHeartPlusButtonOpensTheHeartShopWhoseCloseGivesTheInputBack)
{
    LevelLayer* map = showMap();
    map->addHeartItemCB(nullptr);
    ShopLayer* shop = childOf<ShopLayer>(map);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getShopType(), ShopTypeHeart);
    EXPECT_EQ(shop->getLocalZOrder(), 5);
    EXPECT_FALSE(map->isLevelLayerTouchEnabled());
    advanceSeconds(kPoppedInSeconds);
    // Calls what the shop runs after a sale, without making one, to see that the map's heart label
    // is tied to it.
    shop->getBuyHeartCB()(7);
    EXPECT_EQ(map->getHud()->getHeartCountLabel()->getString(), "+7");
    const engine::RefPtr<ShopLayer> held(shop);
    shop->closeItemCB(nullptr);
    EXPECT_EQ(shop->getParent(), nullptr);
    EXPECT_TRUE(map->isLevelLayerTouchEnabled());
}

TEST_F(MapPopupsOnServer, TheNoviceGiftButtonTakesTheMapsInputUntilTheGiftCloses)
{
    LevelLayer* map = showMap();
    // Checked first, so that the input found off below must be due to the gift.
    ASSERT_TRUE(map->isLevelLayerTouchEnabled());
    advanceSeconds(kPoppedInSeconds);
    tap(map->getHud()->getNoviceGiftItem());
    GiftLayer* gift = childOf<GiftLayer>(map);
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(gift->getLocalZOrder(), 5);
    EXPECT_FALSE(map->isLevelLayerTouchEnabled());
    const engine::RefPtr<GiftLayer> held(gift);
    gift->close(nullptr);
    EXPECT_EQ(gift->getParent(), nullptr);
    EXPECT_TRUE(map->isLevelLayerTouchEnabled());
}

TEST_F(MapPopupsOnServer, AReplyWithinHalfASecondShowsNoWaitingOverlayAndASlowerOneShowsItUntilItArrives)
{
    startServer();
    LevelLayer* map = showMap();
    map->addHttpLoading();
    // Just under the half second after which the overlay appears. The removal has to cancel the
    // pending action too, which the next wait shows by running past that moment, to 0.95 seconds.
    advanceSeconds(0.45f);
    map->removeHttpLoading();
    advanceSeconds(0.5f);
    EXPECT_EQ(map->getWaitingOverlay(), nullptr);
    EXPECT_EQ(childOf<HttpLoading>(map), nullptr);

    gameserver::Fault slow;
    // Longer than the 0.55 seconds waited below, so the overlay appears before the reply does.
    slow.delayMilliseconds = 900;
    ASSERT_TRUE(server->get().setFault("check_list.php", slow));
    map->httpSignin();
    advanceSeconds(0.55f);
    ASSERT_NE(map->getWaitingOverlay(), nullptr);
    EXPECT_EQ(map->getWaitingOverlay()->getLocalZOrder(), 100);
    ASSERT_TRUE(settle(map));
    EXPECT_NE(childOf<SigninLayer>(map), nullptr);
}

}  // namespace

namespace {

// The road a player takes: a level button on the map, the entry dialog's
// start paying three hearts, the level scene, and at the next visit of the
// main menu the heart spend confirmed by the game server.
TEST_F(MapPopupsOnServer, FromTheMapThroughTheEntryDialogIntoLevelOneThenTheServerHearsTheHeartsSpent)
{
    startServer();
    LevelLayer* map = showMap();
    // Remembered before the start, so that the check below counts the three hearts whatever the
    // player had.
    const int hearts = HeartSystemUtil::getInstance()->getCurHearts();
    tap(map->getLevelButtons().at(0));
    EnterGameLayer* dialog = childOf<EnterGameLayer>(map);
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->getLevel(), 1);
    advanceSeconds(kPoppedInSeconds);
    auto* menu = dynamic_cast<engine::Menu*>(dialog->getChildByTag(EnterGameLayer::kMenuTag));
    ASSERT_NE(menu, nullptr);
    tap(menu->getChildren().at(2));  // the start button
    // The start first plays its hearts and burst. The extra frame lets the change to the game
    // scene take effect.
    advanceSeconds(kHeartsAndBurstSeconds);
    runFrames(1);

    ASSERT_NE(dynamic_cast<GameScene*>(runningScene()), nullptr) << "level 1 is running";
    EXPECT_EQ(CounterUtility::getInstance()->currentRoundInfo->levelNum, 1);
    EXPECT_EQ(HeartSystemUtil::getInstance()->getCurHearts(), hearts - 3);
    EXPECT_EQ(queued(), (std::vector<Record>{{4, 0, 3}}));

    // Entering the main menu is what sends the queued records; the level itself leaves them in the
    // queue.
    engine::Director::getInstance()->replaceScene(MainScene::create());
    const bool isConfirmed = runUntil([this] {
        for (const RecordingProxy::Request& request : proxy->requests()) {
            Json::Value body;
            Json::Value reply;
            // The first request with "data.php" need not be the right one, so each is examined:
            // answered with 200, readable both ways, carrying exactly the three hearts and
            // accepted in "data_status".
            if (request.endpoint == "data.php" && request.status == 200 && GameJson::parse(request.body, body) &&
                GameJson::parse(request.reply, reply)) {
                return GameJson::write(withoutIds(body["data"])) == "[{\"action\":0,\"count\":3,\"type\":4}]\n" &&
                       reply["data_status"].asBool();
            }
        }
        return false;
    });
    EXPECT_TRUE(isConfirmed) << "data.php carried the three hearts and the server took them";
    // The record stays queued until the reply has been applied, which can be some frames after the
    // proxy saw it, hence the wait.
    EXPECT_TRUE(runUntil([] { return queued().empty(); })) << "the confirmed record leaves the queue";
}

}  // namespace

// The save on a small file system of its own, full when the entry dialog's
// gold video ends: its gold, which only the game knows, is not granted, and
// the bomb the server granted for it is not shown but comes back with the
// server's stocks at the next data exchange.
TEST_F(MapPopupsOnServer, AVideoRewardTheSaveCannotTakeIsNotShownAndTheServersComesBackWithTheNextExchange)
{
    SmallDisk disk(1 << 20);
    if (!moveSaveOnto(disk)) {
        GTEST_SKIP() << "a small file system of its own needs root to mount";
    }
    unlockLevelsUpTo(12);
    startServer();
    LevelLayer* map = showMap();
    EnterGameLayer* dialog = openEntryDialog(map, 10);
    ASSERT_NE(dialog, nullptr);
    CounterUtility* save = CounterUtility::getInstance();
    // One full data exchange: the queue goes out as "data", the reply is awaited and then applied
    // to the save. The replies are cleared at the end, since otherwise the next call would find
    // the old one and not wait for its own.
    const auto exchangeData = [this] {
        Json::Value members(Json::objectValue);
        members["data"] = HttpGameData::getInstance()->getHttpConfirm();
        send(members, "data.php", true);
        EXPECT_TRUE(runUntil([this] { return !replies.empty() && replies.back().tag == "data.php"; }));
        EXPECT_TRUE(HttpGameData::getInstance()->applyDataReply(&replies.back().rawBody));
        replies.clear();
    };
    // Logged in while there is room, the server's account following the save's.
    HttpGameData::getInstance()->httpGameDataConfirm(ShopNewItemTypeGold, HttpGameDataConfirmActionGain, 1000);
    HttpGameData::getInstance()->httpGameDataConfirm(ShopNewItemTypeBoom, HttpGameDataConfirmActionGain, 1);
    exchangeData();
    save->isVideoUpGold();

    // Filled after the login and the first exchange, which need to store things themselves.
    disk.fill();
    map->videoShowEnd(true);
    ASSERT_TRUE(settle(map));
    EXPECT_EQ(requestsBesidesLogin(), (std::vector<std::string>{"data.php", "ad_bonus.php"}));
    EXPECT_EQ(rewardDialog(map), nullptr) << "not shown as a success";
    EXPECT_EQ(diskFullNotices, 1);
    // The gold is undone in the save and in the dialog alike. If the dialog alone kept the 300,
    // the start would bring them back.
    EXPECT_EQ(save->getCurrentGold(), 1000);
    EXPECT_EQ(save->getEnterGoldNum(), 1000);
    EXPECT_EQ(save->getVideoUpPersent(), 0);
    EXPECT_EQ(save->getCurrentBoom(), 1);
    EXPECT_EQ(dialog->getItemCount(1), 1);
    // The 300 gold were not granted, so no record may tell the server that they were.
    EXPECT_EQ(queued(), std::vector<Record>{});

    disk.free();
    // With room again, the server's stocks arrive: the same 1000 gold, and two bombs, the one
    // reported earlier plus the one granted for the video.
    exchangeData();
    EXPECT_EQ(stored("CurrentGold"), 1000);
    EXPECT_EQ(stored("CurrentBoom"), 2) << "the server's bomb";

    // The save goes back while the small disk still exists; the disk goes away at the end of the
    // test.
    moveSaveBack();
}

// The reward is granted, but the report's removal from the queue cannot be
// stored: the next start replays the report, and the server names the
// reward under its id once more. The save took it already, so the replay
// grants nothing, and the report leaves the queue.
TEST_F(MapPopupsOnServer, AVideoRewardGrantedWhoseReportStayedQueuedIsNotGrantedAgainByTheReplay)
{
    startServer();
    LevelLayer* map = showMap();
    map->videoShowEnd(true);
    {
        // Blocks the queue's storage just for this scope. The reward is saved while the removal of
        // its report is not, and the storage works again before the restart.
        const QueueStoreBlock block(folder_->path());
        ASSERT_TRUE(settle(map));
    }
    ASSERT_NE(rewardDialog(map), nullptr);
    EXPECT_EQ(stored("CurrentBoom"), 2);
    // The report has to be still there, or the replay below would have nothing to send and would
    // prove nothing.
    ASSERT_EQ(HttpGameData::getInstance()->getQueueRoot().get("notify", Json::Value()).size(), 1u)
        << "its removal was not stored";
    map->removeFromParent();

    // Stands in for the next start of the game: the services begin anew from what was stored,
    // including the report that stayed.
    restartServices();
    ASSERT_TRUE(replayAtTheNextStart(&PopupParts::grantItem));
    // The save knows the reward by its id, so the count stays at 1 + 1 = 2 instead of rising to 3.
    EXPECT_EQ(CounterUtility::getInstance()->getCurrentBoom(), 2) << "the first map video pays one bomb, once";
    // Nothing is left to report, so a further start would not replay it once more.
    EXPECT_TRUE(HttpGameData::getInstance()->getHttpNotifyConfirm().isNull());
}
