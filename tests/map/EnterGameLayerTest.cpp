/*
 * Checks the level entry dialog on a real map: which item slots are open, what a purchase costs,
 * and what the start, the close button and a video reward do to the player's values. The fixture
 * builds the map and opens dialogs on it. The tests act through simulated taps, let time pass, and
 * then compare the dialog's working gold and counts, the values CounterUtility holds in memory,
 * the values read back by key, and the queue of records. Gold, hearts and unlocked levels are set
 * before the dialog opens, since it starts from them.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <string>
#include <vector>

#include "MapWorld.h"
#include "SmallDisk.h"
#include "foundation/CellData.h"
#include "foundation/CounterUtility.h"
#include "foundation/GameUtil.h"
#include "foundation/HeartSystemUtil.h"
#include "foundation/HttpGameData.h"
#include "foundation/StockCount.h"
#include "foundation/WinResolutionUtil.h"
#include "map/EnterGameLayer.h"
#include "map/LevelHud.h"
#include "map/LevelLayer.h"
#include "overlays/TipLayer.h"
#include "overlays/WeaponExplainLayer.h"
#include "play/GameScene.h"
#include "shop/ShopLayer.h"
#include "ZelLibs/AeAction3.2/AAObject.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/JavaBridge.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/UserDefault.h"

namespace {

using Record = std::array<int, 3>;  // type, action, count

// Slot numbers start at 1 and double as the child tags of the slot nodes and as the item types
// passed to addVideoReward, so changing one affects the taps as well as the rewards. Tables
// indexed from 0 use slot - 1.
constexpr int kBomb = 1;
constexpr int kColour = 2;
constexpr int kMarker = 3;

// The level map with an entry dialog open on it, as the map opens one: at z
// 5, the map's input off, popped in. The player has 1000 gold and one bomb.
class EnterGameDialog : public MapWorld {
protected:
    // The base class runs first because the stage and the player helpers used below come from it.
    // Both bridge handlers are in place before the map exists, so a call made while the map is
    // being built would be recorded too.
    void SetUp() override
    {
        MapWorld::SetUp();
        prepareDialogPlayer({"levelenter.plist", "levelexplain.plist", "jinbiplist.plist", "shopplist.plist",
                             "guideplist.plist"});
        // The handlers take the place of the Java side and capture this, so they write into the
        // fixture's own members and must not be called after it is gone.
        engine::JavaBridge::registerIntMethod(engine::JavaBridge::kAppActivity, "statisticsEnterGame",
                                              [this](int level) { enteredLevels.push_back(level); });
        engine::JavaBridge::registerVoidMethod(engine::JavaBridge::kAppActivity, "initUnitVideo",
                                               [this] { ++videosStarted; });
        map = LevelLayer::create(0, false, 0);
        stage->addChild(map);
    }

    // The held dialogs are let go before the base class takes the world down, or they would
    // outlive it in this vector.
    void TearDown() override
    {
        openedDialogs.clear();
        TipLayer::setInstance();
        MapWorld::TearDown();
    }

    // Returns the dialog after its pop-in has had its time, so a tap is aimed at buttons of full
    // size. The play history is emptied last: timesPlayed then counts sounds from after the
    // opening. The vector keeps a reference, so the returned pointer stays valid after the dialog
    // leaves the map.
    EnterGameLayer* openDialog(int level)
    {
        EnterGameLayer* dialog = EnterGameLayer::create(level);
        openedDialogs.emplace_back(dialog);
        map->addChild(dialog, 5);
        map->setLevelLayerTouchEnabled(false);
        GameUtil::runLayerScaleAction(dialog, [] {});
        advanceSeconds(kPoppedInSeconds);
        engine::AudioEngine::getInstance()->clearPlayHistory();
        return dialog;
    }

    // Finds a button by its place in the dialog's menu: 0 explains the items, 1 closes, 2 starts.
    // The tests depend on that build order: a button inserted before another shifts the numbers
    // the three helpers below pass in.
    static engine::MenuItem* dialogButton(EnterGameLayer* dialog, int index)
    {
        auto* menu = dynamic_cast<engine::Menu*>(dialog->getChildByTag(EnterGameLayer::kMenuTag));
        return dynamic_cast<engine::MenuItem*>(menu->getChildren().at(index));
    }
    static engine::MenuItem* explainButton(EnterGameLayer* dialog) { return dialogButton(dialog, 0); }
    static engine::MenuItem* closeButton(EnterGameLayer* dialog) { return dialogButton(dialog, 1); }
    static engine::MenuItem* startButton(EnterGameLayer* dialog) { return dialogButton(dialog, 2); }

    static void tapSlot(EnterGameLayer* dialog, int slot) { tap(dialog->getChildByTag(slot)); }

    // A touch that begins on one node and ends on another.
    static void drag(const engine::Node* from, const engine::Node* to)
    {
        // The centre is computed in the node's own space and then converted, which takes the scale
        // and the place of its parents into account.
        auto centreOf = [](const engine::Node* node) {
            const engine::Size size = node->getContentSize();
            return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
        };
        engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
        // Both phases carry touch id 1, which makes them one touch rather than two.
        dispatcher->dispatchTouch(engine::EventDispatcher::TouchPhase::Began, 1, centreOf(from));
        dispatcher->dispatchTouch(engine::EventDispatcher::TouchPhase::Ended, 1, centreOf(to));
    }

    // Looks at direct children and returns the first match, or null if there is none, which the
    // tests use to show that a layer is absent or gone.
    template <class T>
    static T* childOf(engine::Node* parent)
    {
        for (engine::Node* child : parent->getChildren()) {
            if (auto* found = dynamic_cast<T*>(child)) {
                return found;
            }
        }
        return nullptr;
    }

    // Turns the queue into rows in the order they were queued, so a comparison with a list checks
    // the order and number of records as well as their contents. An empty queue gives an empty
    // vector.
    static std::vector<Record> queued()
    {
        std::vector<Record> records;
        for (const Json::Value& record : HttpGameData::getInstance()->getQueueRoot()["data"]) {
            records.push_back({record["type"].asInt(), record["action"].asInt(), record["count"].asInt()});
        }
        return records;
    }

    static int timesPlayed(const std::string& file)
    {
        // Compares by substring, so a history entry that carries a folder in front of the file
        // name still counts.
        int times = 0;
        for (const auto& sound : engine::AudioEngine::getInstance()->getPlayHistory()) {
            times += sound.file.find(file) != std::string::npos ? 1 : 0;
        }
        return times;
    }

    // Sprites of the frame at the point.
    static int countFrames(const engine::Node* parent, const std::string& frameName, const engine::Vec2& point)
    {
        // A child counts if it is a sprite within 0.01 units of the point and shows this frame.
        // The place is tested first, so isFrameDisplayed is not called on a child that is no
        // sprite.
        engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
        int count = 0;
        for (engine::Node* child : parent->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            const bool isThere = sprite && sprite->getPosition().distance(point) < 0.01f;
            count += isThere && sprite->isFrameDisplayed(frame) ? 1 : 0;
        }
        return count;
    }

    // Gold exists in three places here. storedGold reads the saved value by its key, workingGold
    // the amount the open dialog spends from, and getCurrentGold, used directly in the tests, the
    // value in memory. A purchase lowers the working gold at once and the other two at the start.
    static int storedGold() { return CounterUtility::getInstance()->getValueOf("CurrentGold"); }
    static int workingGold() { return CounterUtility::getInstance()->getEnterGoldNum(); }
    // Reads 2 while a video for the dialog's gold is pending and 0 when none is.
    static int purpose() { return CounterUtility::getInstance()->getVideoUpPersent(); }

    LevelLayer* map = nullptr;
    // Held so a test can look at a dialog after it has gone.
    std::vector<engine::RefPtr<EnterGameLayer>> openedDialogs;
    // Levels reported through statisticsEnterGame, in order; a test in which no level may start
    // expects it to be empty.
    std::vector<int> enteredLevels;
    int videosStarted = 0;
};

// The table has a case on both sides of each threshold: the bomb slot opens at level 3, the colour
// slot at 5 and the marker slot at 6. The highest unlocked level decides, not the level of the
// dialog, which is 1 throughout.
TEST_F(EnterGameDialog, TheHighestUnlockedLevelLocksTheseSlots)
{
    struct Case {
        int highest;
        std::array<bool, 3> locked;
    };
    const std::vector<Case> cases = {
        {1, {true, true, true}},   {2, {true, true, true}},    {3, {false, true, true}},
        {4, {false, true, true}},  {5, {false, false, true}},  {6, {false, false, false}},
        {12, {false, false, false}},
    };
    for (const Case& c : cases) {
        // The cases rise, so no case needs a level to be locked again.
        unlockLevelsUpTo(c.highest);
        ASSERT_EQ(CounterUtility::getInstance()->getMaxUnlockLevel(), c.highest);
        EnterGameLayer* dialog = openDialog(1);
        for (int slot = kBomb; slot <= kMarker; ++slot) {
            EXPECT_EQ(dialog->isItemLocked(slot), c.locked[slot - 1]) << "highest " << c.highest << ", slot " << slot;
            // Only an open slot shows its count.
            EXPECT_EQ(dialog->getCountLabel(slot) == nullptr, c.locked[slot - 1]) << "highest " << c.highest;
        }
        // Without this the dialogs would pile up on the map from one case to the next.
        dialog->removeFromParent();
    }
}

TEST_F(EnterGameDialog, TheGuideLevelThreeShowsTheFreeBombInUseAndOnlyTheStartButtonWorks)
{
    unlockLevelsUpTo(3);
    EnterGameLayer* dialog = openDialog(3);
    EXPECT_TRUE(dialog->getChildByTag(EnterGameLayer::kFirstInUseTag)->isVisible());
    EXPECT_FALSE(dialog->getChildByTag(kBomb)->isVisible());
    EXPECT_FALSE(dialog->getChildByTag(EnterGameLayer::kFirstCoinTag)->isVisible());
    EXPECT_TRUE(dialog->getChildByTag(EnterGameLayer::kFirstPriceTag)->isVisible());
    EXPECT_TRUE(dialog->isItemLocked(kColour));
    EXPECT_TRUE(dialog->isItemLocked(kMarker));
    ASSERT_NE(dialog->getHandAnimation(), nullptr);
    EXPECT_EQ(dialog->getHandAnimation()->getRootNode()->getPosition(), startButton(dialog)->getPosition());
    EXPECT_FALSE(explainButton(dialog)->isEnabled());
    EXPECT_FALSE(closeButton(dialog)->isEnabled());

    // Neither tap may have an effect: the count stays 1, the gold stays 1000, and the dialog is
    // still a child of the map.
    tapSlot(dialog, kBomb);
    tap(closeButton(dialog));
    EXPECT_EQ(dialog->getItemCount(kBomb), 1);
    EXPECT_EQ(workingGold(), 1000);
    EXPECT_EQ(dialog->getParent(), map);
}

TEST_F(EnterGameDialog, StarsWonOnTheLevelAreYellowTheOthersGrey)
{
    unlockLevelsUpTo(12);
    // Level 10 gets its three stars through a purchase while level 11 stays without any, so one
    // loop covers both colours.
    CounterUtility::getInstance()->buyThreeStar(10, 5000);
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    auto showsFrame = [frames](EnterGameLayer* dialog, const std::string& name) {
        for (engine::Node* child : dialog->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            if (sprite && sprite->isFrameDisplayed(frames->getSpriteFrameByName(name))) {
                return true;
            }
        }
        return false;
    };
    for (const int level : {10, 11}) {
        EnterGameLayer* dialog = openDialog(level);
        for (int star = 1; star <= 3; ++star) {
            // Star 2 gives the frames yellowstar02.png and greystar02.png. Both colours are
            // checked for each star, so a dialog that drew one over the other would fail.
            const std::string number = std::to_string(star) + ".png";
            EXPECT_EQ(showsFrame(dialog, "yellowstar0" + number), level == 10) << level << " star " << star;
            EXPECT_EQ(showsFrame(dialog, "greystar0" + number), level == 11) << level << " star " << star;
        }
        dialog->removeFromParent();
    }
}

TEST_F(EnterGameDialog, TwoBombsBoughtThenStartedWriteTheGoldAndStocksAndQueueTheGoldSpentAndTheBombsBought)
{
    unlockLevelsUpTo(12);
    EnterGameLayer* dialog = openDialog(10);
    // A bomb costs 300: the two taps take the count from 1 to 3 and the working gold from 1000 to
    // 400.
    tapSlot(dialog, kBomb);
    tapSlot(dialog, kBomb);
    EXPECT_EQ(dialog->getCountLabel(kBomb)->getString(), "3");
    EXPECT_EQ(workingGold(), 400);
    EXPECT_EQ(storedGold(), 1000) << "nothing is stored before the start";
    // Read before the tap, because the start takes three hearts away.
    const int hearts = HeartSystemUtil::getInstance()->getCurHearts();

    tap(startButton(dialog));
    // The last heart lands at 1.2 s, the burst of the first ends at 1.4 s.
    advanceSeconds(1.3f);
    const engine::Vec2 target = WinResolutionUtil::getPositionFromWin(engine::Vec2(420.25f, 284.0f));
    // Counted while the dialog is still on the screen, as the game scene has replaced the map by
    // the end; the result is compared further down.
    const int landedHearts = countFrames(dialog, "smallheart.png", target);
    advanceSeconds(kHeartsAndBurstSeconds - 1.3f);
    runFrames(1);

    CounterUtility* save = CounterUtility::getInstance();
    EXPECT_EQ(save->getCurrentGold(), 400);
    EXPECT_EQ(storedGold(), 400);
    // The three bombs are expected under both keys and again from the two getters below, so memory
    // and save have to agree.
    for (const char* key : {"CurrentBoom", "GameBoom"}) {
        EXPECT_EQ(save->getValueOf(key), 3) << key;
    }
    EXPECT_EQ(save->getCurrentBoom(), 3);
    EXPECT_EQ(save->getGameBoom(), 3);
    EXPECT_EQ(save->getValueOf("GameColor"), 0);
    // Rows of type, action and count in queue order: three hearts spent, 1000 - 400 = 600 gold
    // spent, two bombs bought. The bomb row holds the number bought, not the stock of 3.
    EXPECT_EQ(queued(), (std::vector<Record>{{4, 0, 3}, {0, 0, 600}, {1, 1, 2}}));
    EXPECT_EQ(HeartSystemUtil::getInstance()->getCurHearts(), hearts - 3);
    EXPECT_EQ(enteredLevels, std::vector<int>{10});
    EXPECT_EQ(landedHearts, 3);
    // On null the test ends here, before the next line reads through the pointer.
    ASSERT_NE(save->currentRoundInfo, nullptr);
    EXPECT_EQ(save->currentRoundInfo->levelNum, 10);
    EXPECT_NE(dynamic_cast<GameScene*>(runningScene()), nullptr);
    EXPECT_EQ(timesPlayed("level_costHeart.mp3"), 1);
}

TEST_F(EnterGameDialog, StartingWithoutAPurchaseQueuesOnlyTheHearts)
{
    unlockLevelsUpTo(12);
    EnterGameLayer* dialog = openDialog(10);
    tap(startButton(dialog));
    // The dialog's input is off while the hearts fly.
    tapSlot(dialog, kBomb);
    advanceSeconds(kHeartsAndBurstSeconds);
    runFrames(1);
    // A bomb accepted while the hearts fly would show up here as a gold row and an item row, and
    // below as 700 gold and two bombs.
    EXPECT_EQ(queued(), (std::vector<Record>{{4, 0, 3}}));
    EXPECT_EQ(storedGold(), 1000);
    EXPECT_EQ(CounterUtility::getInstance()->getValueOf("CurrentBoom"), 1);
    EXPECT_NE(dynamic_cast<GameScene*>(runningScene()), nullptr);
}

// The price of 300 is the boundary: 300 gold buys the second bomb and leaves 0, while 299 buys
// nothing, keeps the 299 and brings up the prompt with purpose 2.
TEST_F(EnterGameDialog, ExactlyThePriceBuysAndOneGoldLessOffersGoldForAVideo)
{
    struct Case {
        int gold;
        int countAfter;
        int goldAfter;
        bool offersVideo;
    };
    const std::vector<Case> cases = {{300, 2, 0, false}, {299, 1, 299, true}};
    unlockLevelsUpTo(12);
    CounterUtility* save = CounterUtility::getInstance();
    for (const Case& c : cases) {
        // Set before the dialog opens, which takes its working gold from here. The call after it
        // clears a purpose left by an earlier case; despite its name it is used for that effect,
        // not for an answer.
        save->setCurrentGold(c.gold);
        save->isNotVideoUpPersent();
        EnterGameLayer* dialog = openDialog(10);
        tapSlot(dialog, kBomb);
        EXPECT_EQ(dialog->getItemCount(kBomb), c.countAfter) << c.gold;
        EXPECT_EQ(workingGold(), c.goldAfter) << c.gold;
        EXPECT_EQ(purpose(), c.offersVideo ? 2 : 0) << c.gold;
        TipLayer* prompt = childOf<TipLayer>(dialog);
        EXPECT_EQ(prompt != nullptr, c.offersVideo) << c.gold;
        // Null in the case that buys, where there is nothing further to look at.
        if (prompt) {
            EXPECT_EQ(prompt->getLocalZOrder(), 100);
            EXPECT_EQ(prompt->getTitleStr(), "Tip");
            EXPECT_EQ(prompt->getContentStr(), "");
        }
        EXPECT_EQ(save->getCurrentGold(), c.gold) << "the stored gold waits for the start";
        dialog->removeFromParent();
    }
}

TEST_F(EnterGameDialog, TheServersBombPriceIsShownAndCharged)
{
    // The reply lists type 1 alone, so the bomb costs 250 while the colour slot keeps its 300, and
    // one bomb leaves 1000 - 250 = 750.
    const std::vector<char> reply = serverBody(std::string(R"({"item": [{"type": 1, "price": 250}]})"));
    // Built from both ends of the vector, so the length is that of the body and a zero byte in it
    // would not cut the text short.
    engine::UserDefault::getInstance()->setStringForKey("item_price", std::string(reply.begin(), reply.end()));
    unlockLevelsUpTo(12);
    EnterGameLayer* dialog = openDialog(10);
    auto* price = dynamic_cast<engine::Label*>(dialog->getChildByTag(EnterGameLayer::kFirstPriceTag));
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->getString(), "250");
    EXPECT_EQ(dialog->getItemPrice(kColour), 300);
    tapSlot(dialog, kBomb);
    EXPECT_EQ(workingGold(), 750);
}

TEST_F(EnterGameDialog, ATouchThatEndsInAnotherSlotOrOnALockedOneBuysNothing)
{
    // With level 4 as the highest, the bomb slot is open and the colour slot locked. The first
    // touch begins on the open one and ends on the locked one; the second stays on the locked one.
    unlockLevelsUpTo(4);
    EnterGameLayer* dialog = openDialog(1);
    drag(dialog->getChildByTag(kBomb), dialog->getChildByTag(kColour));
    tapSlot(dialog, kColour);
    EXPECT_EQ(dialog->getItemCount(kBomb), 1);
    EXPECT_EQ(dialog->getItemCount(kColour), 0);
    EXPECT_EQ(workingGold(), 1000);
    EXPECT_EQ(purpose(), 0);
}

TEST_F(EnterGameDialog, ClosingDropsThePurchasesAndGivesTheMapItsInputBack)
{
    unlockLevelsUpTo(12);
    EnterGameLayer* dialog = openDialog(10);
    tapSlot(dialog, kBomb);
    tap(closeButton(dialog));
    // The dialog has left the map but can still be asked, because openedDialogs holds it.
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_TRUE(map->isLevelLayerTouchEnabled());
    EXPECT_EQ(CounterUtility::getInstance()->getCurrentGold(), 1000);
    EXPECT_EQ(storedGold(), 1000);
    EXPECT_EQ(CounterUtility::getInstance()->getValueOf("CurrentBoom"), 1);
    EXPECT_EQ(queued(), std::vector<Record>{});
    // The two taps, purchase and close, play this sound once between them.
    EXPECT_EQ(timesPlayed("button.mp3"), 1);
}

TEST_F(EnterGameDialog, TooFewHeartsOpenTheShopAndTheMapsInputStaysOffForIt)
{
    unlockLevelsUpTo(12);
    // One heart short of the three a start costs.
    HeartSystemUtil::getInstance()->setCurHearts(2);
    EnterGameLayer* dialog = openDialog(10);
    tap(startButton(dialog));
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_FALSE(map->isLevelLayerTouchEnabled()) << "the shop gives the input back when it closes";
    ShopLayer* shop = childOf<ShopLayer>(map);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getShopType(), ShopTypeHeart);
    EXPECT_EQ(shop->getLocalZOrder(), 5);
    EXPECT_EQ(HeartSystemUtil::getInstance()->getCurHearts(), 2);
    EXPECT_EQ(timesPlayed("level_nohearts.mp3"), 1);
    EXPECT_EQ(queued(), std::vector<Record>{});
    // As long as a successful start would take, so a level that began late would be noticed.
    advanceSeconds(kHeartsAndBurstSeconds);
    EXPECT_EQ(runningScene(), stage);
    EXPECT_FALSE(map->isLevelLayerTouchEnabled());
    // Closing the shop is what returns the input; the dialog that led to it is gone by then.
    shop->closeItemCB(nullptr);
    EXPECT_EQ(childOf<ShopLayer>(map), nullptr);
    EXPECT_TRUE(map->isLevelLayerTouchEnabled());
}

TEST_F(EnterGameDialog, TheGoldPromptClosedWithoutItsVideoLeavesNoPendingPurpose)
{
    // 100 gold is below the price of 300, so the tap opens the prompt instead of buying.
    CounterUtility::getInstance()->setCurrentGold(100);
    unlockLevelsUpTo(12);
    EnterGameLayer* dialog = openDialog(10);
    tapSlot(dialog, kBomb);
    ASSERT_EQ(purpose(), 2);
    TipLayer* prompt = childOf<TipLayer>(dialog);
    // The prompt pops in too and gets its time before its buttons are tapped. In its menu, button
    // 0 closes it and button 1 starts the video.
    advanceSeconds(kPoppedInSeconds);
    tap(prompt->getTipMenu()->getChildren().at(0));
    runFrames(1);
    EXPECT_EQ(purpose(), 0);
    EXPECT_EQ(childOf<TipLayer>(dialog), nullptr);
    EXPECT_EQ(videosStarted, 0);
}

TEST_F(EnterGameDialog, WhileTheGoldPromptIsOpenTheDialogBeneathStillTakesTouches)
{
    // 350 gold pays for one bomb and leaves 50, so the second tap brings up the prompt.
    CounterUtility::getInstance()->setCurrentGold(350);
    unlockLevelsUpTo(12);
    EnterGameLayer* dialog = openDialog(10);
    tapSlot(dialog, kBomb);
    tapSlot(dialog, kBomb);
    ASSERT_NE(childOf<TipLayer>(dialog), nullptr);
    advanceSeconds(kPoppedInSeconds);
    // The prompt lies above the dialog, yet the close button beneath it still answers, and closing
    // clears the pending purpose as well.
    tap(closeButton(dialog));
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_EQ(purpose(), 0);
}

TEST_F(EnterGameDialog, TheGoldPromptsVideoKeepsThePurposeForTheMapsGrantWhichTheStartKeeps)
{
    CounterUtility* save = CounterUtility::getInstance();
    save->setCurrentGold(100);
    unlockLevelsUpTo(12);
    EnterGameLayer* dialog = openDialog(10);
    tapSlot(dialog, kBomb);
    advanceSeconds(kPoppedInSeconds);
    // Unlike the prompt's close button, the video button leaves the purpose at 2, because the
    // grant comes later and depends on it.
    tap(childOf<TipLayer>(dialog)->getTipMenu()->getChildren().at(1));
    runFrames(2);
    EXPECT_EQ(videosStarted, 1);
    EXPECT_EQ(purpose(), 2);

    // What the map's video handler does for the dialog's purpose.
    save->setEnterGoldNum(save->getEnterGoldNum() + 300);
    // The grant goes to the working gold and the stored gold alike: both rise from 100 to 400.
    save->setCurrentGold(save->getCurrentGold() + 300);
    save->setvalue(save->getCurrentGold(), "CurrentGold");
    save->isNotVideoUpPersent();

    // 400 - 300 leaves 100 in the dialog and, after the start, in the save. The queue names the
    // 300 spent and not the 300 granted.
    tapSlot(dialog, kBomb);
    EXPECT_EQ(workingGold(), 100);
    tap(startButton(dialog));
    advanceSeconds(kHeartsAndBurstSeconds);
    EXPECT_EQ(storedGold(), 100);
    EXPECT_EQ(queued(), (std::vector<Record>{{4, 0, 3}, {0, 0, 300}, {1, 1, 1}}));
}

TEST_F(EnterGameDialog, ClosingTheDialogEndsItsPendingGoldVideo)
{
    CounterUtility::getInstance()->setCurrentGold(100);
    unlockLevelsUpTo(12);
    EnterGameLayer* dialog = openDialog(10);
    tapSlot(dialog, kBomb);
    ASSERT_EQ(purpose(), 2);
    tap(closeButton(dialog));
    EXPECT_EQ(purpose(), 0);
    // The dialog has left the map, so the test's reference is what keeps it and its prompt alive.
    // Still held, it would make the check below fail.
    openedDialogs.clear();
    runFrames(1);
    EXPECT_EQ(TipLayer::getInstance(), nullptr) << "the prompt went with the dialog";
}

TEST_F(EnterGameDialog, AServerVideoRewardDuringTheDialogIsKeptByTheStartAndOnlyThePurchaseIsQueued)
{
    CounterUtility* save = CounterUtility::getInstance();
    unlockLevelsUpTo(12);
    EnterGameLayer* dialog = openDialog(10);
    // Leaves 700 working gold and two bombs in the dialog, with the save still at 1000 gold and
    // one bomb.
    tapSlot(dialog, kBomb);

    // The map grants the server's rewards to the stored values, and hands
    // them to the open dialog.
    save->setCurrentGold(save->getCurrentGold() + 50);
    // A reward is applied twice, to the value in memory and to the dialog: 700 + 50 = 750 working
    // gold, and 2 + 2 = 4 bombs on the label.
    dialog->addVideoReward(0, 50);
    save->setCurrentBoom(save->getCurrentBoom() + 2);
    dialog->addVideoReward(1, 2);
    // Types 4 and 7 belong to none of the dialog's three slots; they must leave the gold, the
    // bombs and the colour stock as they are.
    dialog->addVideoReward(4, 5);
    dialog->addVideoReward(7, 5);
    EXPECT_EQ(dialog->getCountLabel(kBomb)->getString(), "4");
    EXPECT_EQ(workingGold(), 750);

    tap(startButton(dialog));
    advanceSeconds(kHeartsAndBurstSeconds);
    // The purchase comes off the raised value: 1000 + 50 - 300 = 750. The queue lists 300 gold and
    // one bomb, as rewards are not purchases.
    EXPECT_EQ(storedGold(), 750);
    EXPECT_EQ(save->getValueOf("CurrentBoom"), 4);
    EXPECT_EQ(save->getValueOf("GameBoom"), 4);
    EXPECT_EQ(save->getValueOf("CurrentColor"), 0);
    EXPECT_EQ(queued(), (std::vector<Record>{{4, 0, 3}, {0, 0, 300}, {1, 1, 1}}));
}

TEST_F(EnterGameDialog, AVideoRewardSaturatesTheDialogsGoldAndCountsAtTheMostAPlayerCanHold)
{
    // The first case stands one below the limit, so both 300 gold and 2 items would go past it and
    // must stop at kMax. In the second the sum would not fit in an int.
    const struct {
        int held;
        int expected;
    } cases[] = {
        {StockCount::kMax - 1, StockCount::kMax},
        // A save from before the limit neither grows nor overflows.
        {INT_MAX, INT_MAX},
    };
    unlockLevelsUpTo(12);
    CounterUtility* save = CounterUtility::getInstance();
    for (const auto& test : cases) {
        SCOPED_TRACE(test.held);
        save->setCurrentGold(test.held);
        save->setCurrentColor(test.held);
        EnterGameLayer* dialog = openDialog(10);
        dialog->addVideoReward(0, 300);
        dialog->addVideoReward(kColour, 2);
        EXPECT_EQ(workingGold(), test.expected);
        // The map's HUD shows the open dialog's gold and has to follow the reward as well.
        EXPECT_EQ(map->getHud()->getGoldLabel()->getString(), std::to_string(test.expected));
        EXPECT_EQ(dialog->getItemCount(kColour), test.expected);
        EXPECT_EQ(dialog->getCountLabel(kColour)->getString(), std::to_string(test.expected));
        tap(closeButton(dialog));
    }
}

TEST_F(EnterGameDialog, TheExplanationTurnsTheDialogsInputOffUntilItsCloseButton)
{
    unlockLevelsUpTo(12);
    EnterGameLayer* dialog = openDialog(10);
    tap(explainButton(dialog));
    WeaponExplainLayer* panel = childOf<WeaponExplainLayer>(dialog);
    ASSERT_NE(panel, nullptr);
    // Both taps aim at parts of the dialog that work while no panel is open; the count of 1 and
    // the unchanged parent show that neither got through.
    tapSlot(dialog, kBomb);
    tap(closeButton(dialog));
    EXPECT_EQ(dialog->getItemCount(kBomb), 1);
    EXPECT_EQ(dialog->getParent(), map);

    panel->close();
    EXPECT_EQ(childOf<WeaponExplainLayer>(dialog), nullptr);
    tapSlot(dialog, kBomb);
    EXPECT_EQ(dialog->getItemCount(kBomb), 2);
}

TEST_F(EnterGameDialog, ItHostsNoGuideOverlay)
{
    EnterGameLayer* dialog = openDialog(10);
    // Asked through the base class, the way a guide overlay would see its host.
    NewGuideCommon* host = dialog;
    EXPECT_TRUE(host->getGuideTouchRectByTag(1).empty());
}

}  // namespace

// The save on a small file system of its own, filled up before the start:
// the gold and the items bought cannot be stored together, so none of it is
// taken, no heart is spent and the level does not start until there is room.
TEST_F(EnterGameDialog, APurchaseTheSaveCannotTakeSpendsNothingAndStartsNoLevel)
{
    SmallDisk disk(1 << 20);
    if (!moveSaveOnto(disk)) {
        GTEST_SKIP() << "a small file system of its own needs root to mount";
    }
    unlockLevelsUpTo(12);
    EnterGameLayer* dialog = openDialog(10);
    tapSlot(dialog, kBomb);
    tapSlot(dialog, kBomb);
    const int hearts = HeartSystemUtil::getInstance()->getCurHearts();
    CounterUtility* save = CounterUtility::getInstance();

    // Filled after the purchases and right before the start, so the write that fails is the one
    // the start makes.
    disk.fill();
    tap(startButton(dialog));
    advanceSeconds(kHeartsAndBurstSeconds);
    runFrames(1);
    EXPECT_EQ(runningScene(), stage);
    EXPECT_TRUE(enteredLevels.empty());
    // The player is told once. Memory and save are then checked side by side, since a half-done
    // start could have changed just one of them.
    EXPECT_EQ(diskFullNotices, 1);
    EXPECT_EQ(save->getCurrentGold(), 1000);
    EXPECT_EQ(storedGold(), 1000);
    EXPECT_EQ(save->getCurrentBoom(), 1);
    EXPECT_EQ(save->getValueOf("CurrentBoom"), 1);
    EXPECT_EQ(save->getGameBoom(), 0);
    EXPECT_EQ(HeartSystemUtil::getInstance()->getCurHearts(), hearts);
    EXPECT_EQ(queued(), std::vector<Record>{});

    // The same dialog is tried again without buying anew: it still holds its two bombs, so this
    // start ends with 400 gold and three bombs.
    disk.free();
    tap(startButton(dialog));
    advanceSeconds(kHeartsAndBurstSeconds);
    runFrames(1);
    EXPECT_EQ(enteredLevels, std::vector<int>{10});
    EXPECT_EQ(storedGold(), 400);
    EXPECT_EQ(save->getValueOf("GameBoom"), 3);
    EXPECT_EQ(queued(), (std::vector<Record>{{4, 0, 3}, {0, 0, 600}, {1, 1, 2}}));

    // The save leaves the small disk while the disk still exists. The checks since the move are
    // EXPECTs, so a failed one does not skip this step.
    moveSaveBack();
}
