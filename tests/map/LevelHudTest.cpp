/*
 * Checks the labels and buttons that the level map carries on top: hearts and countdown, gold, the
 * task bar, the gift pack, the video button and the way back. The tests build a map with showMap,
 * change CounterUtility or HeartSystemUtil, and read the result from the map's LevelHud. The
 * hearts follow with each update, while the gold waits for a refresh call on the map. Buttons are
 * picked by their place in the HUD menu, so the tests rely on its build order.
 */
#include "MapWorld.h"

#include "foundation/CounterUtility.h"
#include "foundation/HeartSystemUtil.h"
#include "map/LevelHud.h"
#include "map/LevelLayer.h"
#include "map/MainScene.h"
#include "engine/Director.h"
#include "engine/JavaBridge.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/UserDefault.h"

namespace {

class LevelHudTest : public MapWorld {
protected:
    void SetUp() override
    {
        MapWorld::SetUp();
        engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
        // Loaded before a map exists, since sprites look up their frames by name.
        for (const char* sheet : {"levelplist.plist", "leveleffects.plist", "jinbiplist.plist"}) {
            frames->addSpriteFramesWithFile(sheet);
        }
        // The novice gift was offered earlier in this launch: the map opens no popup by itself.
        CounterUtility::getInstance()->showNoviceGift = false;
    }

    LevelLayer* showMap()
    {
        LevelLayer* map = LevelLayer::create(0, false, 0);
        stage->addChild(map);
        runFrames(1);
        return map;
    }

    // Returns the first label found one level below the task bar's nodes; the text (none) makes a
    // missing label show up in the failed comparison.
    static std::string percentOfTaskBar(const LevelHud* hud)
    {
        for (engine::Node* node : hud->getTaskBarNodes()) {
            for (engine::Node* child : node->getChildren()) {
                if (auto* label = dynamic_cast<engine::Label*>(child)) {
                    return label->getString();
                }
            }
        }
        return "(none)";
    }
};

TEST_F(LevelHudTest, TheHeartPanelShowsTheHeartsAndTheCountdownEveryFrame)
{
    LevelLayer* map = showMap();
    LevelHud* hud = map->getHud();
    HeartSystemUtil* hearts = HeartSystemUtil::getInstance();
    // 359 seconds are 5 x 60 + 59 and read 05:59; 61 seconds read 01:01, with both parts padded to
    // two digits.
    const struct {
        int hearts;
        int seconds;
        const char* count;
        const char* countdown;
    } cases[] = {
        {0, 359, "+0", "05:59"},
        {15, 0, "+15", "00:00"},
        {4, 61, "+4", "01:01"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.count);
        hearts->setCurHearts(test.hearts);
        hearts->setCurTime(test.seconds);
        // The heart timer's own frame may count the countdown down first.
        map->update(0.0f);
        EXPECT_EQ(hud->getHeartCountLabel()->getString(), test.count);
        EXPECT_EQ(hud->getHeartTimeLabel()->getString(), test.countdown);
    }
    // A negative count is shown as zero.
    map->refreshAddHeartLabel(-3);
    EXPECT_EQ(hud->getHeartCountLabel()->getString(), "+0");
    CounterUtility::getInstance()->setCurrentGold(1234);
    EXPECT_EQ(hud->getGoldLabel()->getString(), "0");  // not refreshed per frame
    map->refreshGoldCount();
    EXPECT_EQ(hud->getGoldLabel()->getString(), "1234");
    // With an argument the label takes that number and not the 1234 held by CounterUtility.
    map->refreshGoldCount(77);
    EXPECT_EQ(hud->getGoldLabel()->getString(), "77");
}

TEST_F(LevelHudTest, TheTaskBarShowsHowFarThePlayerIsOnTheWayToLevelNine)
{
    // The percentage is (highest - 1) / 8, cut to a whole number: level 4 gives 3 / 8 = 37.5%,
    // shown as 37%. Past level 9 it stays at 100%.
    const struct {
        int highest;
        const char* percent;
    } cases[] = {{1, "0%"}, {4, "37%"}, {5, "50%"}, {9, "100%"}, {12, "100%"}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.highest);
        unlockLevelsUpTo(test.highest);
        LevelLayer* map = showMap();
        EXPECT_EQ(percentOfTaskBar(map->getHud()), test.percent);
        map->removeNewGuideUI();
        EXPECT_TRUE(map->getHud()->getTaskBarNodes().empty());
        EXPECT_EQ(map->getChildByTag(1), nullptr);
        map->removeFromParent();
    }
}

TEST_F(LevelHudTest, TheMapsInputSwitchReachesTheHudAndTheTaskBar)
{
    LevelLayer* map = showMap();
    auto* taskMenu = dynamic_cast<engine::Menu*>(map->getChildByTag(1));
    ASSERT_NE(taskMenu, nullptr);
    map->setLevelLayerTouchEnabled(false);
    EXPECT_FALSE(map->getHud()->getHudMenu()->isEnabled());
    EXPECT_FALSE(taskMenu->isEnabled());
    map->setLevelLayerTouchEnabled(true);
    EXPECT_TRUE(map->getHud()->getHudMenu()->isEnabled());
    EXPECT_TRUE(taskMenu->isEnabled());
}

TEST_F(LevelHudTest, ATakenGiftPackIsAbsentAndRefreshShopIconTakesAShownOneAwayForGood)
{
    LevelLayer* map = showMap();
    // Counted first, so the test compares numbers of buttons and does not depend on how many
    // others the menu has.
    const std::size_t withGiftPack = map->getHud()->getHudMenu()->getChildrenCount();
    map->refreshShopIcon();
    EXPECT_FALSE(CounterUtility::getInstance()->getItemGift());
    EXPECT_EQ(map->getHud()->getHudMenu()->getChildrenCount(), withGiftPack - 1);
    map->removeFromParent();

    // A second map shows that the loss is remembered outside the first map's menu.
    LevelLayer* later = showMap();
    EXPECT_EQ(later->getHud()->getHudMenu()->getChildrenCount(), withGiftPack - 1);
    // Refreshed again, a received gift pack stays received.
    later->refreshShopIcon();
    EXPECT_FALSE(CounterUtility::getInstance()->getItemGift());
    EXPECT_EQ(later->getHud()->getHudMenu()->getChildrenCount(), withGiftPack - 1);
}

TEST_F(LevelHudTest, TheVideoGoldButtonGreysWithoutVideosOnceTheNoviceGiftIsTaken)
{
    engine::UserDefault::getInstance()->setIntegerForKey("userdefault_ad_count_videonum", 0);
    LevelLayer* open = showMap();
    // With the novice gift open: back, heart plus, gold, gift pack, sign-in, novice gift, video gold.
    EXPECT_EQ(open->getHud()->getHudMenu()->getChildrenCount(), 7u);
    open->removeFromParent();

    CounterUtility::getInstance()->hasGetNoviceGift();
    LevelLayer* taken = showMap();
    engine::Menu* menu = taken->getHud()->getHudMenu();
    ASSERT_EQ(menu->getChildrenCount(), 6u);
    // With the novice gift gone the video button moves up from place 6 to place 5, the last of the
    // six.
    engine::Node* videoGold = menu->getChildren().at(5);
    EXPECT_TRUE(videoGold->isVisible());
    int greyRoots = 0;
    for (engine::Node* child : taken->getChildren()) {
        // The grey sits on a root whose colour cascades to its children; a root with the colour
        // but without cascading is not counted.
        greyRoots += child->getColor() == engine::Color3B(111, 111, 111) && child->isCascadeColorEnabled() ? 1 : 0;
    }
    EXPECT_EQ(greyRoots, 1);

    int videos = 0;
    // The handler captures a local by reference, so it must not be called after this test ends.
    engine::JavaBridge::registerVoidMethod(engine::JavaBridge::kAppActivity, "initUnitVideo", [&videos] { ++videos; });
    tap(videoGold);
    EXPECT_EQ(videos, 1);
    EXPECT_TRUE(taken->getHud()->isVideoFromMap());
    // No shop videos left: the button is off for this map, yet the video played.
    EXPECT_FALSE(dynamic_cast<engine::MenuItem*>(videoGold)->isEnabled());
}

TEST_F(LevelHudTest, TheBackButtonReturnsToTheMainMenu)
{
    LevelLayer* map = showMap();
    tap(map->getHud()->getHudMenu()->getChildren().at(0));
    // The menu goes off with the tap while the scene changes a frame later, so a second tap in
    // between finds it disabled.
    EXPECT_FALSE(map->getHud()->getHudMenu()->isEnabled());
    runFrames(1);
    EXPECT_NE(dynamic_cast<MainScene*>(runningScene()), nullptr);
}

}  // namespace
