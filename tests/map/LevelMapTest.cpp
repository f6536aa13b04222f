/*
 * Checks the scrolling map of one world: the level buttons, the places read from a position file,
 * taps, the switch to another world, the avatar's walk and the hooks for a guide. LevelMap gives
 * helpers to build a map, send raw touches and find things among its children; AvatarWalk and
 * GuideHooks derive from it. Tests unlock levels or store stars first and build the map
 * afterwards, then step time by frames or seconds, because the walk and the world switch take
 * time. Levels count from 1, button keys from 0, and a full world holds 25 levels.
 */
#include "MapWorld.h"

#include <fstream>

#include "foundation/CounterUtility.h"
#include "map/EnterGameLayer.h"
#include "map/LevelLayer.h"
#include "map/ScrollViewWithNoSwallow.h"
#include "engine/AudioEngine.h"
#include "engine/EventDispatcher.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"

namespace {

using Phase = engine::EventDispatcher::TouchPhase;

class LevelMap : public MapWorld {
protected:
    void SetUp() override
    {
        MapWorld::SetUp();
        // What the map's loading screen adds before the map is built.
        engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
        frames->addSpriteFramesWithFile("levelplist.plist");
        frames->addSpriteFramesWithFile("leveleffects.plist");
        // The novice gift was offered earlier in this launch: the map opens no popup by itself.
        CounterUtility::getInstance()->showNoviceGift = false;
    }

    // isNeedMove asks for the walk from the previous level to the newest one. No frame is run
    // here, so a test sees the map as built and decides itself when time starts to pass.
    LevelLayer* showWorld(int world, bool isNeedMove = false)
    {
        LevelLayer* map = LevelLayer::create(world, isNeedMove, 0);
        stage->addChild(map);
        return map;
    }

    // Places of a world's levels in the writable folder, which the search paths try first.
    void writePositions(const std::vector<engine::Vec2>& places) const
    {
        // The numbers go out as given, in the file's own units; the map divides them by 2.133 when
        // it places a button.
        std::ofstream file(folder_->file("level_position.json"));
        file << "{\"levelData\": [";
        for (std::size_t place = 0; place < places.size(); ++place) {
            // The comma goes before an entry and is left out for the first, so the list ends
            // without one and an empty vector gives an empty array.
            file << (place == 0 ? "" : ", ") << "{\"pos\": [" << places[place].x << ", " << places[place].y << "]}";
        }
        file << "]}";
    }

    // Stores a result without playing: the level becomes the current round, counts as fully
    // cleared, and gets a score that earns the stars wanted. For level 7 and two stars that is
    // 14001, just above the 14000 for two and below the 21000 for three. Round, percentage and
    // score have to be set before savePlayScore, which works from them.
    static void storeStars(int level, int stars)
    {
        CounterUtility* save = CounterUtility::getInstance();
        save->setCurrentRoundInfo(save->getCellInfoOf(level));
        save->clearPercent = 100;
        // numberedLevels: one star from 1000 x level, two from 2000 x, three from 3000 x.
        save->roundScore = 1000 * level * stars + 1;
        save->savePlayScore();
    }

    static bool showsFrame(const engine::Node* node, const char* frame)
    {
        // A node that is no sprite gives false, so callers can pass children of any kind.
        const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
        return sprite != nullptr &&
               sprite->isFrameDisplayed(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame));
    }

    static engine::Vec2 worldPointOf(const engine::Node* node)
    {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    }

    // Gives null when no dialog hangs directly on the map; the tests use it to show both that one
    // opened and that none did.
    static EnterGameLayer* openDialog(const LevelLayer* map)
    {
        for (engine::Node* child : map->getChildren()) {
            if (auto* dialog = dynamic_cast<EnterGameLayer*>(child)) {
                return dialog;
            }
        }
        return nullptr;
    }

    static void touch(Phase phase, const engine::Vec2& point)
    {
        engine::Director::getInstance()->getEventDispatcher()->dispatchTouch(phase, 1, point);
    }

    // The cloud bands' world buttons, next and previous, in the order built.
    static std::vector<engine::MenuItem*> bandButtonsOf(const LevelLayer* map)
    {
        std::vector<engine::MenuItem*> buttons;
        for (engine::Node* child : map->getContainLayer()->getChildren()) {
            // The menus are children of the scrolled layer, so the result follows the order of its
            // children; the button is the first child of its menu.
            if (auto* menu = dynamic_cast<engine::Menu*>(child)) {
                buttons.push_back(dynamic_cast<engine::MenuItem*>(menu->getChildren().at(0)));
            }
        }
        return buttons;
    }
};

TEST_F(LevelMap, ALockedStarGateShowsItsPlateLockAndStarsStillNeededAndNoNumber)
{
    CounterUtility* save = CounterUtility::getInstance();
    // The total is raised to 60 for the unlocking of the levels up to 49 and then lowered to 37,
    // the number the gate at level 50 must show against the 106 it needs.
    save->setStarAllCount(60);
    for (int level = 2; level <= 49; ++level) {
        save->unlockLevel(level);
    }
    save->setStarAllCount(37);
    LevelLayer* map = showWorld(1);

    // Buttons are keyed by level - 1, while their tag is the level itself.
    engine::Sprite* gate = map->getLevelButtons().at(49);
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->getTag(), 50);
    EXPECT_TRUE(showsFrame(gate, "PassMarking_Close.png"));
    // Plate, lock and star total, in this order, and no fourth child that could be a level number.
    ASSERT_EQ(gate->getChildrenCount(), 3u);
    EXPECT_TRUE(showsFrame(gate->getChildren().at(0), "bossguan2.png"));
    EXPECT_TRUE(showsFrame(gate->getChildren().at(1), "lock_boss.png"));
    auto* total = dynamic_cast<engine::Label*>(gate->getChildren().at(2));
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->getString(), "37/106");
    EXPECT_EQ(total->getTextColor(), engine::Color4B(174, 69, 4, 255));
    // An empty path marks a label that is not made from a bitmap font, unlike the level numbers on
    // ordinary buttons.
    EXPECT_EQ(total->getBMFontFilePath(), "");
    EXPECT_EQ(map->getLevelButtons().size(), 25u);
}

TEST_F(LevelMap, AnOpenLevelShowsItsNumberAndItsStarsFromTheLeft)
{
    unlockLevelsUpTo(9);
    storeStars(7, 2);
    LevelLayer* map = showWorld(0);

    // openStars is -1 for a locked level, which shows no stars at all, as opposed to 0, which
    // stands for three closed ones.
    const struct {
        int level;
        const char* button;
        const char* font;
        int openStars;
    } cases[] = {
        {7, "PassMarking_Open.png", "xiaoguanka.fnt", 2},
        {8, "PassMarking_Open.png", "xiaoguanka.fnt", 0},
        {12, "PassMarking_Close.png", "xiaoguanka1.fnt", -1},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.level);
        engine::Sprite* button = map->getLevelButtons().at(test.level - 1);
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(showsFrame(button, test.button));
        // A child that is not the number label is taken as a star. The stars are collected in
        // child order, so the comparison below also fails if the open ones do not come first.
        std::vector<std::string> stars;
        const engine::Label* number = nullptr;
        for (engine::Node* child : button->getChildren()) {
            if (auto* label = dynamic_cast<engine::Label*>(child)) {
                number = label;
            } else {
                stars.push_back(showsFrame(child, "PassMarking_StarOpen.png") ? "Open" : "Close");
            }
        }
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(number->getString(), std::to_string(test.level));
        EXPECT_NE(number->getBMFontFilePath().find(test.font), std::string::npos) << number->getBMFontFilePath();
        if (test.openStars < 0) {
            EXPECT_TRUE(stars.empty());
            continue;
        }
        std::vector<std::string> expected(3, "Close");
        for (int star = 0; star < test.openStars; ++star) {
            expected[star] = "Open";
        }
        EXPECT_EQ(stars, expected);
    }
}

TEST_F(LevelMap, EveryWorldUsesTheSamePlacesAndAShortListHidesTheLevelsItLacks)
{
    // Place 0 differs from the other 24, so the first button of the second world, key 25, can
    // match it only if that world starts again at the beginning of the list.
    std::vector<engine::Vec2> places(25, engine::Vec2(300.0f, 600.0f));
    places[0] = engine::Vec2(100.0f, 200.0f);
    writePositions(places);
    LevelLayer* first = showWorld(0);
    const engine::Vec2 levelOne = first->getLevelButtons().at(0)->getPosition();
    first->removeFromParent();
    LevelLayer* second = showWorld(1);
    EXPECT_EQ(second->getLevelButtons().at(25)->getPosition(), levelOne);
    // 100 / 2.133 - 20 is about 26.9: x is scaled and shifted left by 20, y is scaled and not
    // shifted.
    EXPECT_NEAR(levelOne.x, 100.0f / 2.133f - 20.0f, 1e-3f);
    EXPECT_NEAR(levelOne.y, 200.0f / 2.133f, 1e-3f);
    second->removeFromParent();

    writePositions(std::vector<engine::Vec2>(10, engine::Vec2(300.0f, 600.0f)));
    // Cleared so that the message found next comes from the short list and not from the maps
    // before.
    log_->clear();
    LevelLayer* shortList = showWorld(2);
    EXPECT_TRUE(log_->contains("level_position.json: 10 places"));
    ASSERT_EQ(shortList->getLevelButtons().size(), 10u);
    // The third world starts at key 50 and its ten places end at key 59, so asking for key 60
    // yields null.
    EXPECT_EQ(shortList->getLevelButtons().begin()->first, 50);
    EXPECT_EQ(shortList->getLevelButtons().at(60), nullptr);
}

TEST_F(LevelMap, TheScrollPercentBringsALevelToTheMiddleOfTheScreen)
{
    // Design heights 240, 720 and 1200 on a 480-unit screen over 1440 units of pages.
    writePositions({engine::Vec2(300.0f, 240.0f * 2.133f), engine::Vec2(300.0f, 720.0f * 2.133f),
                    engine::Vec2(300.0f, 1200.0f * 2.133f), engine::Vec2(300.0f, 100.0f),
                    engine::Vec2(300.0f, 1300.0f * 2.133f)});
    LevelLayer* map = showWorld(0);
    ASSERT_FLOAT_EQ(map->getContainLayer()->getContentSize().height, 1440.0f);
    // The layer can move 1440 - 480 = 960 units. A level at 720 is centred with 720 - 240 = 480
    // units below the screen, half the way, hence 50. At 240 the map stands at its bottom, 100,
    // and at 1200 at its top, 0. Levels 4 and 5 lie less than half a screen from an edge and get
    // the limit, 100 or 0.
    const struct {
        int level;
        float percent;
    } cases[] = {{1, 100.0f}, {2, 50.0f}, {3, 0.0f}, {4, 100.0f}, {5, 0.0f}};
    for (const auto& test : cases) {
        EXPECT_NEAR(map->countPercentLevel(test.level), test.percent, 0.01f) << test.level;
    }
}

TEST_F(LevelMap, ATapOpensTheEntryDialogUnlessTheTouchTravelledUpOrDownMoreThanNine)
{
    unlockLevelsUpTo(3);
    LevelLayer* map = showWorld(0);
    // The avatar's sequence gives the map its input.
    runFrames(2);
    engine::Sprite* button = map->getLevelButtons().at(0);
    // The cases sit on both sides of the limit: nine units of vertical travel still count as a
    // tap, ten do not, and 60 units sideways do not matter.
    const struct {
        const char* name;
        engine::Vec2 travel;
        bool opens;
    } cases[] = {
        {"a tap", {0.0f, 0.0f}, true},
        {"nine up", {0.0f, 9.0f}, true},
        {"ten down", {0.0f, -10.0f}, false},
        {"sideways", {60.0f, 0.0f}, true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // Taken anew for each case, as the button's place on the screen depends on the scroll.
        const engine::Vec2 start = worldPointOf(button);
        touch(Phase::Began, start);
        // The touched button grows to 1.2 and must shrink back even when the touch opens nothing.
        EXPECT_FLOAT_EQ(button->getScale(), 1.2f);
        touch(Phase::Moved, start + test.travel);
        touch(Phase::Ended, start + test.travel);
        EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
        EnterGameLayer* dialog = openDialog(map);
        EXPECT_EQ(dialog != nullptr, test.opens);
        if (dialog != nullptr) {
            EXPECT_EQ(dialog->getLevel(), 1);
            EXPECT_EQ(dialog->getLocalZOrder(), 5);
            advanceSeconds(0.5f);
            EXPECT_FLOAT_EQ(dialog->getScale(), 1.0f);
            dialog->removeFromParent();
            // Removing the dialog directly bypasses its close button, so the map's input is given
            // back by hand.
            map->setLevelLayerTouchEnabled(true);
        }
        // Undoes the scrolling a travelling touch may have caused, so the next case starts from
        // the same view.
        map->getScrollView()->jumpToBottom();
        runFrames(1);
    }

    // A locked level takes the touch and opens nothing.
    engine::Sprite* locked = map->getLevelButtons().at(9);
    // Level 10 is locked, as 3 is the highest open one, so its button does not even grow under the
    // touch.
    touch(Phase::Began, worldPointOf(locked));
    EXPECT_FLOAT_EQ(locked->getScale(), 1.0f);
    touch(Phase::Ended, worldPointOf(locked));
    EXPECT_EQ(openDialog(map), nullptr);
}

TEST_F(LevelMap, WhileADialogIsOpenTheMapTakesNoTouches)
{
    LevelLayer* map = showWorld(0);
    map->addEnterGameLayer(1);
    // Switched on by hand, the input must still be refused as long as the dialog is on the map.
    map->setLevelLayerTouchEnabled(true);
    engine::Sprite* button = map->getLevelButtons().at(0);
    touch(Phase::Began, worldPointOf(button));
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
    touch(Phase::Ended, worldPointOf(button));
    // A second dialog would mean that the touch reached the button under the first.
    int dialogs = 0;
    for (engine::Node* child : map->getChildren()) {
        dialogs += dynamic_cast<EnterGameLayer*>(child) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(dialogs, 1);
}

TEST_F(LevelMap, TheNextWorldArrivesBehindTheCurtainWithItsOwnButtonsAndMusic)
{
    LevelLayer* map = showWorld(0);
    engine::Sprite* oldButton = map->getLevelButtons().at(0);
    // Kept as a point, because the button belongs to the old world and is replaced together with
    // it.
    const engine::Vec2 oldPoint = worldPointOf(oldButton);
    engine::MenuItem* next = nullptr;
    for (engine::Node* child : map->getContainLayer()->getChildren()) {
        // The loop keeps the last menu it meets; the frame checked below tells that its button is
        // the right one.
        if (auto* menu = dynamic_cast<engine::Menu*>(child)) {
            next = dynamic_cast<engine::MenuItem*>(menu->getChildren().at(0));
        }
    }
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(showsFrame(dynamic_cast<engine::MenuItemSprite*>(next)->getNormalImage(), "switch1.png"));

    const std::size_t withoutCurtain = map->getChildrenCount();
    next->activate();
    EXPECT_FALSE(next->isEnabled());
    // The curtain is one extra child of the map, so its coming and going can be read from the
    // number of children.
    EXPECT_EQ(map->getChildrenCount(), withoutCurtain + 1);
    // The waits add up to 0.3, 0.7 and 1.05 s: first a touch on the old button opens nothing, then
    // the new world is in place, and at last the curtain is gone and the input is back.
    advanceSeconds(0.3f);
    touch(Phase::Began, oldPoint);
    touch(Phase::Ended, oldPoint);
    EXPECT_EQ(openDialog(map), nullptr);

    advanceSeconds(0.4f);
    // The new world is in, the curtain still opening: the map still takes nothing.
    EXPECT_EQ(map->getLevelButtons().begin()->first, 25);
    EXPECT_FALSE(map->getScrollView()->isTouchEnabled());
    advanceSeconds(0.35f);
    EXPECT_EQ(map->getChildrenCount(), withoutCurtain);
    EXPECT_EQ(map->getLevelType(), 1);
    std::vector<int> keys;
    for (const auto& entry : map->getLevelButtons()) {
        keys.push_back(entry.first);
        // Key 25 carries tag 26, the level number, just as in the first world.
        EXPECT_EQ(entry.second->getTag(), entry.first + 1);
    }
    ASSERT_EQ(keys.size(), 25u);
    EXPECT_EQ(keys.front(), 25);
    EXPECT_EQ(keys.back(), 49);
    EXPECT_EQ(engine::AudioEngine::getInstance()->getBackgroundMusicFile(), "BG_YMX.mp3");
    EXPECT_FLOAT_EQ(map->getScrollView()->getPositionY(), 0.0f);
    EXPECT_TRUE(map->getScrollView()->isTouchEnabled());
}

// A tap on a popup's face over a band button must not switch the world
// beneath the popup.
TEST_F(LevelMap, UnderAnOpenDialogTheBandButtonsTakeNoTap)
{
    unlockLevelsUpTo(30);
    LevelLayer* map = showWorld(1);
    advanceSeconds(0.5f);
    // The second world has neighbours on both sides, hence one band for each direction.
    ASSERT_EQ(bandButtonsOf(map).size(), 2u);
    map->addEnterGameLayer(30);
    advanceSeconds(kPoppedInSeconds);
    for (std::size_t band = 0; band < 2; ++band) {
        // Fetched again: a switch would have rebuilt them.
        tap(bandButtonsOf(map).at(band));
        advanceSeconds(1.2f);
        EXPECT_EQ(map->getLevelType(), 1) << "the world stays under the dialog";
        ASSERT_NE(openDialog(map), nullptr);
    }
    EnterGameLayer* dialog = openDialog(map);
    dialog->removeFromParent();
    // Taking the dialog away by hand does not run its close button, so the input is restored
    // separately. The last band in the list leads to the previous world.
    map->restoreInput(nullptr);
    tap(bandButtonsOf(map).back());
    advanceSeconds(1.2f);
    EXPECT_EQ(map->getLevelType(), 0) << "with the map's input back the band switches the world";
}

// A world switch during the unlock walk leaves the walk's last steps undone:
// no entry dialog of the old world's level opens over the new world.
TEST_F(LevelMap, AWorldSwitchDuringTheWalkStopsItsQueuedSteps)
{
    unlockLevelsUpTo(24);
    LevelLayer* map = showWorld(0, true);
    // This is early in the walk, before its dialog step is due. The three seconds after the switch
    // outlast what was left of the walk, so a leftover step would have opened its dialog by then.
    advanceSeconds(0.3f);
    map->airLoading(nullptr, AirLoadTypeNext);
    advanceSeconds(3.0f);
    EXPECT_EQ(map->getLevelType(), 1);
    EXPECT_EQ(openDialog(map), nullptr);
}

TEST_F(LevelMap, TheNewestLevelWaitsUnderAClosedMarkerWhenTheWalkIsDue)
{
    unlockLevelsUpTo(5);
    LevelLayer* map = showWorld(0, true);
    engine::Sprite* newest = map->getLevelButtons().at(4);
    // The newest button already exists but stays at opacity 0 until the walk reveals it, with a
    // closed marker at the same place. Level 4 is fully shown.
    EXPECT_EQ(newest->getOpacity(), 0);
    EXPECT_EQ(map->getLevelButtons().at(3)->getOpacity(), 255);
    int closedMarkers = 0;
    for (engine::Node* child : map->getContainLayer()->getChildren()) {
        // The bool adds 0 or 1, so a marker built twice would be noticed.
        closedMarkers += child->getPosition() == newest->getPosition() && showsFrame(child, "PassMarking_Close.png");
    }
    EXPECT_EQ(closedMarkers, 1);
}

TEST_F(LevelMap, EachWorldHasItsDecorationsAndParticlesThatMoveWithTheMap)
{
    // Animations are counted by z order: a child of the scrolled layer at z 1 or 3 that is no
    // particle system is taken as the root of one. Anything else added there at these values
    // changes the expected numbers.
    const struct {
        int world;
        std::size_t animations;
        std::vector<std::string> emitters;
    } cases[] = {
        {0, 4, {"xiaweiyi_air_bubble.plist"}},  // two boats, the cloud and a fish
        {1, 5, {}},
        {2, 1, {}},
        {3, 4, {"yueguang_lizi.plist", "yueguang_liuShui.plist"}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.world);
        LevelLayer* map = showWorld(test.world);
        std::vector<std::string> emitters;
        std::size_t roots = 0;
        for (engine::Node* child : map->getContainLayer()->getChildren()) {
            if (auto* particles = dynamic_cast<engine::ParticleSystem*>(child)) {
                emitters.push_back(particles->getPlistFile());
                // Grouped particles move along with the emitter's parent when the map scrolls, and
                // a duration of -1 keeps the emitter running without end.
                EXPECT_EQ(particles->getPositionType(), engine::ParticleSystem::PositionType::GROUPED);
                EXPECT_GT(particles->getTotalParticles(), 0);
                EXPECT_EQ(particles->getDuration(), -1.0f);
            } else if (child->getLocalZOrder() == 1 || child->getLocalZOrder() == 3) {
                ++roots;
            }
        }
        EXPECT_EQ(emitters, test.emitters);
        EXPECT_EQ(roots, test.animations);
        map->removeFromParent();
    }
}

}  // namespace

namespace {

// Derives from LevelMap for its set-up and helpers. A TEST_F belongs to the class it names, so the
// tests of the base are not run again here.
class AvatarWalk : public LevelMap {
protected:
    // The avatar is told from the other children by its anchor point of (0.5, -0.8), so a change
    // of that anchor has to be made here too. Null means that the map has no avatar.
    static engine::Sprite* avatarOf(const LevelLayer* map)
    {
        for (engine::Node* child : map->getContainLayer()->getChildren()) {
            if (child->getAnchorPoint() == engine::Vec2(0.5f, -0.8f)) {
                return dynamic_cast<engine::Sprite*>(child);
            }
        }
        return nullptr;
    }
    // Place, z order 0 and the closed frame together identify the marker; the place alone would
    // also match the level's button.
    static engine::Node* markerOf(const LevelLayer* map, int level)
    {
        const engine::Vec2 place = map->getLevelPosition(level);
        for (engine::Node* child : map->getContainLayer()->getChildren()) {
            if (child->getPosition() == place && child->getLocalZOrder() == 0 &&
                showsFrame(child, "PassMarking_Close.png")) {
                return child;
            }
        }
        return nullptr;
    }
};

TEST_F(AvatarWalk, TheUnlockWalkRevealsTheNewLevelWalksThereAndOpensItsDialogInHalfSecondSteps)
{
    unlockLevelsUpTo(5);
    LevelLayer* map = showWorld(0, true);
    engine::Sprite* avatar = avatarOf(map);
    ASSERT_NE(avatar, nullptr);
    // The avatar starts on the level before the newest one, where the walk begins.
    EXPECT_EQ(avatar->getPosition(), map->getLevelPosition(4));
    engine::Node* marker = markerOf(map, 5);
    ASSERT_NE(marker, nullptr);
    engine::Sprite* newest = map->getLevelButtons().at(4);
    // Level 5 is above the middle of the first screen, so a 0.1 s scroll comes first: t0 = 6 frames.
    ASSERT_LT(map->countPercentLevel(5), 100.0f);

    // The frames add up to 5, 8, 34, 38, 64, 68, 94 and 98. With t0 at frame 6 and 30 frames to a
    // half second, the steps fall at 6, 36, 66 and 96, so a state is read shortly before and
    // shortly after each one. A step that comes too early or too late fails on one of the two
    // sides.
    runFrames(5);
    EXPECT_EQ(marker->getOpacity(), 255);
    runFrames(3);
    EXPECT_LT(marker->getOpacity(), 255);  // t0: the marker fades
    runFrames(26);                          // t0 + 0.5 s - 2 frames
    EXPECT_EQ(newest->getOpacity(), 0);
    runFrames(4);
    EXPECT_GT(newest->getOpacity(), 0);  // t0 + 0.5 s: the button fades in
    runFrames(26);                       // t0 + 1.0 s - 2 frames
    EXPECT_EQ(avatar->getPositionX(), map->getLevelPosition(4).x);
    runFrames(4);
    EXPECT_NE(avatar->getPositionX(), map->getLevelPosition(4).x);  // t0 + 1.0 s: the walk
    runFrames(26);                                                   // t0 + 1.5 s - 2 frames
    EXPECT_EQ(openDialog(map), nullptr);
    runFrames(4);
    EnterGameLayer* dialog = openDialog(map);
    ASSERT_NE(dialog, nullptr);  // t0 + 1.5 s: the entry dialog of the new level
    EXPECT_EQ(dialog->getLevel(), 5);
    // The walk has to be over by the time the dialog opens, so the avatar's x is exactly that of
    // level 5.
    EXPECT_EQ(avatar->getPositionX(), map->getLevelPosition(5).x);
    EXPECT_EQ(newest->getOpacity(), 255);
}

TEST_F(AvatarWalk, ANextLevelBeyondTheNewestOpensTheNewestAfterAScrollToIt)
{
    unlockLevelsUpTo(12);
    // Level 30 is asked for while 12 is the newest one open, so the request is cut down to 12.
    LevelLayer* map = LevelLayer::create(0, false, 30);
    stage->addChild(map);
    EXPECT_EQ(map->getNextLevel(), 12);
    // The dialog has to appear between 0.9 s and 1.1 s, with the map scrolled to within half a
    // percent of where countPercentLevel puts level 12.
    advanceSeconds(0.9f);
    EXPECT_EQ(openDialog(map), nullptr);
    advanceSeconds(0.2f);
    EnterGameLayer* dialog = openDialog(map);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getLevel(), 12);
    EXPECT_NEAR(map->getScrollView()->getScrolledPercentVertical(), map->countPercentLevel(12), 0.5f);
}

TEST_F(AvatarWalk, TheFirstLevelOfAWorldHasNoWalkFromThePreviousOne)
{
    // Level 26 is the first of the second world, and level 25 has no button there to start from.
    // The avatar therefore stands on 26 from the beginning, although a walk was asked for.
    unlockLevelsUpTo(26);
    LevelLayer* map = showWorld(1, true);
    ASSERT_NE(avatarOf(map), nullptr);
    EXPECT_EQ(avatarOf(map)->getPosition(), map->getLevelPosition(26));
}

TEST_F(AvatarWalk, AWorldWithoutTheNewestLevelHasNoAvatarAndKeepsItsInput)
{
    // The newest level is 3 and the third world begins at level 51. With no avatar there is no
    // sequence of its own to switch the input on, so the map has to have it without one.
    unlockLevelsUpTo(3);
    LevelLayer* map = showWorld(2);
    EXPECT_EQ(avatarOf(map), nullptr);
    runFrames(1);
    EXPECT_TRUE(map->getScrollView()->isTouchEnabled());
}

TEST_F(AvatarWalk, TheFishOfTheSeaWorldIsFollowedByTheNextWhenItEnds)
{
    LevelLayer* map = showWorld(0);
    // Counts the children at z order 1, the fish among them. Read after 1.7, 3.4 and 5.1 s, the
    // number stays the same if a fish that has ended is replaced by exactly one other.
    const auto fishRoots = [map] {
        int roots = 0;
        for (engine::Node* child : map->getContainLayer()->getChildren()) {
            roots += child->getLocalZOrder() == 1 ? 1 : 0;
        }
        return roots;
    };
    const int withOneFish = fishRoots();
    for (int fish = 0; fish < 3; ++fish) {
        advanceSeconds(1.7f);
        EXPECT_EQ(fishRoots(), withOneFish);
    }
}

}  // namespace

namespace {

// Adds nothing to LevelMap but a name of its own, under which the guide tests are grouped.
class GuideHooks : public LevelMap {};

TEST_F(GuideHooks, ALevelsTouchAreaIsItsButtonOnScreenAndMovesWithTheScroll)
{
    LevelLayer* map = showWorld(0);
    engine::Sprite* button = map->getLevelButtons().at(0);
    // Guide tag 1 stands for level 1, whose button has key 0. The area is asked for anew each
    // time, since it is in screen coordinates and holds just for the current scroll.
    const auto areaOf = [map] {
        const std::vector<engine::Rect> areas = map->getGuideTouchRectByTag(1);
        EXPECT_EQ(areas.size(), 1u);
        return areas.front();
    };
    const engine::Rect area = areaOf();
    EXPECT_EQ(area.size, button->getContentSize());
    EXPECT_TRUE(area.containsPoint(worldPointOf(button)));

    // Showing the top of the map moves its content down, so the area's y falls, and it still has
    // to cover the button.
    map->getScrollView()->jumpToTop();
    const engine::Rect scrolled = areaOf();
    EXPECT_LT(scrolled.origin.y, area.origin.y);
    EXPECT_TRUE(scrolled.containsPoint(worldPointOf(button)));
}

TEST_F(GuideHooks, AGuideHoldsTheMapStillUntilAWorldSwitchBringsANewScrollView)
{
    LevelLayer* map = showWorld(0);
    map->startGuide();
    // The guide disables the scroll view as a whole, not just its touches. The world switch builds
    // a new one, which comes enabled, and 1.1 s is long enough for the curtain to have opened.
    EXPECT_FALSE(map->getScrollView()->isEnabled());
    map->airLoading(nullptr, AirLoadTypeNext);
    advanceSeconds(1.1f);
    EXPECT_TRUE(map->getScrollView()->isEnabled());
}

}  // namespace
