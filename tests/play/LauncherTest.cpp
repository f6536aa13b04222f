/*
 * Plays the launcher on a real field in game time and reads its fields to see what each touch,
 * item or call did. A test builds a board from row strings, lets the opening run until input is
 * enabled, then sends touches through the engine's dispatcher or sets an aim point and ends a
 * touch by hand. Aim targets are placed around the gun by angle, so an expected direction is the
 * cosine and sine of that angle. Round counters and the save live in singletons, so a test that
 * unlocks levels has to put the save back.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PlayWorld.h"
#include "ZelLibs/AeAction3.2/AAObject.h"
#include "board/LogicMap.h"
#include "board/LogicNode.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "foundation/ConfigUtility.h"
#include "foundation/CounterUtility.h"
#include "foundation/WinResolutionUtil.h"
#include "play/Bullet.h"
#include "play/DottedLine.h"
#include "play/GameBallLayer.h"
#include "play/GameBulletLayer.h"
#include "play/GameScene.h"

namespace {

using playtest::fullBoard;
using playtest::PlayTest;
using playtest::PlayWorld;
using Phase = engine::EventDispatcher::TouchPhase;

engine::Vec2 gun()
{
    // The exact comparisons with this point work because it goes through the window conversions
    // again at each call, with the current bottom padding, rather than being a fixed pair of
    // numbers.
    return WinResolutionUtil::getPositionWithRelative(
        WinResolutionUtil::getPositionFromWin(engine::Vec2(384.0f, ConfigUtility::getInstence()->bottomPadding)),
        WinResolutionUtil::kAnchorBottom);
}

// The point 100 units from the gun at an angle in degrees.
engine::Vec2 atAngle(float degrees)
{
    // Angles run counter-clockwise from the right, so 90 is straight up; 120 gives about (-50,
    // 86.6) from the gun.
    const float radians = degrees * 3.14159265f / 180.0f;
    return gun() + engine::Vec2(100.0f * std::cos(radians), 100.0f * std::sin(radians));
}

// File names in the order they were played, so back() is the latest sound. It needs at least one
// sound played before it.
std::vector<std::string> playedSounds()
{
    std::vector<std::string> files;
    for (const auto& sound : engine::AudioEngine::getInstance()->getPlayHistory()) {
        files.push_back(sound.file);
    }
    return files;
}

// Puts a launcher on the base fixture's stage. launcher_ is a plain pointer to a child of the
// scene, and startLauncher sets it anew whenever a test builds another stage.
class LauncherTest : public PlayTest {
protected:
    // The field with the launcher over it, its opening begun.
    void startLauncher(const std::vector<std::string>& board, int levelNum = 1)
    {
        // The field comes first, because the launcher is started with field_ further down.
        startField(board, levelNum);
        launcher_ = GameBulletLayer::create();
        scene_->bulletLayer = launcher_;
        scene_->addChild(launcher_, 2, 153);
        launcher_->startWithBallLayer(field_);
        // With the scroll held, rows keep their height however long a test runs, so aim lines and
        // cell positions stay comparable.
        PlayWorld::holdScroll(field_);
    }
    void startPlaying(const std::vector<std::string>& board = fullBoard(12, 9, "No3"))
    {
        startLauncher(board);
        // Input opens about 2.2 s into the opening, so 2.3 s leaves the gun loaded and the
        // listener enabled.
        PlayWorld::runSeconds(2.3f);
    }
    static void touch(Phase phase, const engine::Vec2& at)
    {
        // The touch id is the same each time, so Began, Moved and Ended make one gesture. Going
        // through the dispatcher lets the listener's enabled state and its claim rules take part,
        // which a direct call to onTouchEnded skips.
        engine::Director::getInstance()->getEventDispatcher()->dispatchTouch(phase, 1, at);
    }
    static void tap(const engine::Vec2& at)
    {
        // No Moved is sent, so a launch from a tap has to get its aim from the tapped point
        // itself.
        touch(Phase::Began, at);
        touch(Phase::Ended, at);
    }
    // Also false when no shot is loaded, so a false result alone does not show that a shot is
    // waiting at the gun.
    bool isFlying() const { return launcher_->currentBullet && launcher_->currentBullet->isMoving; }
    // Degrees clockwise from straight up, the opposite sense to atAngle: a target at 60 degrees
    // gives 30 and one at 120 gives -30.
    float pointerRotation() const { return launcher_->pointerAnimation->getRootNode()->getRotation(); }

    GameBulletLayer* launcher_ = nullptr;
};

// The checks fall at 0.95, 1.05, 1.55 and 2.25 s in total, each 0.05 s to one side of a step of
// the opening, so a step that moves by more than that fails here.
TEST_F(LauncherTest, Opening_ListenerAtOneSecondShotsBySecondAndAHalfInputAtTwoPointTwo)
{
    startLauncher(fullBoard(12, 9, "No3"));
    PlayWorld::runSeconds(0.95f);
    EXPECT_EQ(launcher_->touchListener, nullptr);
    EXPECT_EQ(launcher_->currentBullet, nullptr);

    PlayWorld::runSeconds(0.1f);
    ASSERT_NE(launcher_->touchListener, nullptr);
    // The listener exists more than a second before it is enabled; code that finds it non-null
    // can't conclude that input is open.
    EXPECT_FALSE(launcher_->touchListener->isEnabled());
    ASSERT_NE(launcher_->currentBullet, nullptr);
    EXPECT_EQ(launcher_->currentBullet->logicNode->name, "No1") << "level 1 as the newest level";
    // The opening's load counts as the round's first bullet, which is why the next prime() brings
    // the count to 2.
    EXPECT_EQ(CounterUtility::getInstance()->roundBullet, 1);
    EXPECT_FALSE(launcher_->nextBullet->isVisible());

    PlayWorld::runSeconds(0.5f);
    EXPECT_TRUE(launcher_->nextBullet->isVisible());
    EXPECT_FLOAT_EQ(launcher_->nextBullet->getScale(), 0.77f);
    EXPECT_EQ(launcher_->currentBullet->getPosition(), gun());
    EXPECT_FALSE(hud_.isPauseOn);

    PlayWorld::runSeconds(0.7f);
    EXPECT_TRUE(launcher_->touchListener->isEnabled());
    EXPECT_TRUE(hud_.isPauseOn);
    EXPECT_TRUE(hud_.areItemsAllowed);
}

// Targets lower than about 24.6 degrees on either side get one fixed direction, (±0.909, 0.416).
// The pointer's limits are not mirror images: 65.5 on the right but -65 on the left.
TEST_F(LauncherTest, AimClamp_LaunchDirectionAndPointerByTargetAngle)
{
    // The velocity is a direction of about length 1, and the rotation is the pointer's, in
    // degrees.
    struct Case {
        const char* what;
        engine::Vec2 target;
        engine::Vec2 velocity;
        float rotation;
    };
    const engine::Vec2 g = gun();
    // The target on the gun gives a zero vector, which has no angle; it is expected to end at the
    // right-hand limit. The last case, 25 degrees, lies just above the limit and keeps its own
    // cosine and sine, with the pointer at 90 - 25 = 65.
    const std::vector<Case> cases{
        {"10 degrees", atAngle(10.0f), {0.909f, 0.416f}, 65.5f},
        {"straight up", atAngle(90.0f), {0.0f, 1.0f}, 0.0f},
        {"170 degrees", atAngle(170.0f), {-0.909f, 0.416f}, -65.0f},
        {"below the gun on the right", g + engine::Vec2(50.0f, -20.0f), {0.909f, 0.416f}, 65.5f},
        {"below the gun on the left", g + engine::Vec2(-50.0f, -20.0f), {-0.909f, 0.416f}, -65.0f},
        {"on the gun itself", g, {0.909f, 0.416f}, 65.5f},
        {"25 degrees keeps its direction", atAngle(25.0f), {0.9063078f, 0.4226183f}, 65.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The shot of the previous case is still in flight, so each case needs a new stage and a
        // newly loaded gun.
        scene_ = PlayWorld::resetStage();
        startPlaying();
        // The guide's launch: an aim point and a touch end without a touch.
        launcher_->aimPoint = c.target;
        launcher_->onTouchEnded(nullptr, nullptr);
        ASSERT_TRUE(isFlying());
        EXPECT_NEAR(launcher_->currentBullet->velocity.x, c.velocity.x, 1e-3f);
        EXPECT_NEAR(launcher_->currentBullet->velocity.y, c.velocity.y, 1e-3f);
        EXPECT_NEAR(pointerRotation(), c.rotation, 1e-3f);
        // A launch uses up the aim point and leaves the zero vector, so a caller that launches
        // without a touch must set it again each time.
        EXPECT_EQ(launcher_->aimPoint, engine::Vec2());
    }
}

TEST_F(LauncherTest, TouchRules_WhatIsClaimedAimedAndLaunched)
{
    startPlaying();
    const float nextY = launcher_->nextBullet->getPositionY();
    // Low on the right: neither on the next ball nor on the arrow.
    tap(engine::Vec2(300.0f, nextY));
    EXPECT_FALSE(isFlying()) << "not claimed, so no launch";

    touch(Phase::Began, atAngle(60.0f));
    touch(Phase::Moved, atAngle(120.0f));
    // 90 - 120 = -30. The first touch at 60 degrees would have given 30, so this shows that the
    // pointer follows the finger.
    EXPECT_NEAR(pointerRotation(), -30.0f, 1e-2f);
    EXPECT_EQ(launcher_->aimPoint, atAngle(120.0f));
    touch(Phase::Ended, atAngle(120.0f));
    ASSERT_TRUE(isFlying());
    EXPECT_LT(launcher_->currentBullet->velocity.x, 0.0f);
    EXPECT_EQ(playedSounds().back(), "gunner_throwBall.mp3");
    // Swapping is closed from the launch until prime() loads the next shot.
    EXPECT_FALSE(launcher_->canSwap);

    // In flight: nothing is claimed, and the next ball does not swap.
    const std::string nextName = launcher_->nextBullet->logicNode->name;
    tap(launcher_->nextBullet->getPosition());
    touch(Phase::Began, atAngle(90.0f));
    touch(Phase::Moved, atAngle(45.0f));
    // Had the second gesture been claimed, its move to 45 degrees would have turned the pointer to
    // 45.
    EXPECT_NEAR(pointerRotation(), -30.0f, 1e-2f);
    EXPECT_EQ(launcher_->nextBullet->logicNode->name, nextName);
}

TEST_F(LauncherTest, TapWithoutMove_LaunchesTowardTheTap)
{
    startPlaying();
    tap(atAngle(70.0f));
    ASSERT_TRUE(isFlying());
    // The cosine of 70 degrees is about 0.342, and the pointer turns to 90 - 70 = 20.
    EXPECT_NEAR(launcher_->currentBullet->velocity.x, std::cos(70.0f * 3.14159265f / 180.0f), 1e-3f);
    EXPECT_NEAR(pointerRotation(), 20.0f, 1e-2f);
}

TEST_F(LauncherTest, Swap_TradesTheShotsAndASecondTapTradesThemBack)
{
    startPlaying();
    const std::string loaded = launcher_->currentBullet->logicNode->name;
    LogicNode* next = launcher_->nextBullet->logicNode;
    // The two shots may come up in the same colour, and then a swap would leave nothing to see.
    // The waiting one is renamed to differ: a loaded No1 gives No2, a loaded No2 gives No4.
    next->name = loaded == "No2" ? "No4" : "No2";
    const std::string waiting = next->name;

    tap(launcher_->nextBullet->getPosition());
    EXPECT_EQ(launcher_->currentBullet->logicNode->name, waiting);
    EXPECT_EQ(launcher_->nextBullet->logicNode->name, loaded);
    EXPECT_TRUE(launcher_->changeBallAnimation1->getRootNode()->isVisible());
    EXPECT_FALSE(launcher_->changeBallAnimation2->getRootNode()->isVisible());
    // The index goes 0, 1, 0 with the swaps: the first shows animation 1 and hides 2, the second
    // does the reverse.
    EXPECT_EQ(launcher_->changeBallIndex, 1);
    EXPECT_FALSE(isFlying()) << "a swap claims no touch";

    PlayWorld::runSeconds(0.1f);
    // The arrow swaps just as the waiting ball does; the first tap used the ball.
    tap(launcher_->swapArrow->getPosition());
    EXPECT_EQ(launcher_->currentBullet->logicNode->name, loaded);
    EXPECT_EQ(launcher_->nextBullet->logicNode->name, waiting);
    EXPECT_TRUE(launcher_->changeBallAnimation2->getRootNode()->isVisible());
    EXPECT_FALSE(launcher_->changeBallAnimation1->getRootNode()->isVisible());
    EXPECT_EQ(launcher_->changeBallIndex, 0);
    // No time runs after the second tap, so the ball taken back has to be at the gun at once, not
    // at the end of a move.
    EXPECT_EQ(launcher_->currentBullet->getPosition(), gun());
}

// The result tells whether the shot was changed. It is false for an item that is already loaded,
// but one item may replace the other.
TEST_F(LauncherTest, Items_ReplaceTheLoadedShotUnlessItIsFlyingOrAlreadyThatItem)
{
    startPlaying();
    EXPECT_TRUE(launcher_->changeCurrentBulletToColor());
    EXPECT_EQ(launcher_->currentBullet->logicNode->name, "No7");
    EXPECT_FALSE(launcher_->changeCurrentBulletToColor());
    EXPECT_TRUE(launcher_->changeCurrentBulletToBoom()) << "a colourful ball can become a bomb";
    EXPECT_EQ(launcher_->currentBullet->logicNode->name, "Bm0");
    // The bomb has an anchor away from its centre, so the change must set the anchor as well as
    // the name.
    EXPECT_EQ(launcher_->currentBullet->getAnchorPoint(), engine::Vec2(0.33f, 0.38f));
    EXPECT_FALSE(launcher_->changeCurrentBulletToBoom());

    tap(atAngle(90.0f));
    ASSERT_TRUE(isFlying());
    // The flying shot is a bomb, so this request for the colourful ball is refused because of the
    // flight and not because the item is already loaded.
    EXPECT_FALSE(launcher_->changeCurrentBulletToColor());
}

TEST_F(LauncherTest, StoppedShot_BecomesTheCellsBallAndTheNextLoadCounts)
{
    startPlaying(fullBoard(12, 9, "Nd0"));
    LogicNode* cell = field_->logicMap->getNodeAt(makeMapCoordinate(4, 0));
    LogicNode* plain = LogicNode::nodeWithTexture("No", 5, field_->logicMap);
    // cell was fetched before this call and is read after it, so makeNodeAt has to fill the
    // existing node rather than put another in its place.
    field_->logicMap->makeNodeAt(cell->coordinate, plain);
    // Gives up the test's own reference, after the map has been handed the node.
    plain->release();
    const std::size_t fieldChildren = field_->getChildrenCount();

    // Ends the shot at the cell without a flight: the launcher lets go of its current bullet and
    // the field gains one child, the ball with the cell's picture.
    launcher_->bulletRebornTo(cell);
    EXPECT_EQ(launcher_->currentBullet, nullptr);
    EXPECT_EQ(field_->getChildrenCount(), fieldChildren + 1);
    EXPECT_EQ(dynamic_cast<engine::Sprite*>(dynamic_cast<Ball*>(cell->ball))->getSpriteFrame()->getName(), "No5.png");
    tap(atAngle(90.0f));
    EXPECT_FALSE(isFlying()) << "nothing is claimed until the next load";

    launcher_->prime();
    EXPECT_EQ(CounterUtility::getInstance()->roundBullet, 2);
    EXPECT_TRUE(launcher_->canSwap);
}

// At the time of the call no shot exists yet, so the launch is remembered and carried out when the
// gun is loaded, about 1 s in.
TEST_F(LauncherTest, GuideLaunchBeforeTheGunIsLoaded_WaitsForIt)
{
    startLauncher(fullBoard(12, 9, "No3"));
    launcher_->aimPoint = atAngle(90.0f);
    launcher_->onTouchEnded(nullptr, nullptr);
    PlayWorld::runSeconds(1.05f);
    ASSERT_NE(launcher_->currentBullet, nullptr);
    EXPECT_TRUE(isFlying());
    // A move to the gun that still ran would compete with the flight for the ball's position.
    EXPECT_EQ(launcher_->currentBullet->getActionByTag(GameBulletLayer::kToGunTag), nullptr)
        << "the move to the gun stopped by the launch itself";
}

TEST_F(LauncherTest, EndOfLevel_RemovesBothShotsAndTouchesAndTheCheerStillPlays)
{
    startPlaying();
    tap(atAngle(90.0f));
    ASSERT_TRUE(isFlying());
    // Called with a shot in the air, since a level can end at that moment; the flying shot goes as
    // well as the waiting one.
    launcher_->bulletLayerDoGameWinOrFail();
    EXPECT_EQ(launcher_->currentBullet, nullptr);
    EXPECT_EQ(launcher_->nextBullet, nullptr);
    EXPECT_EQ(launcher_->touchListener, nullptr);
    PlayWorld::runFrames(2);

    launcher_->showGunnerCheer();
    EXPECT_EQ(playedSounds().back(), "game_cheer.mp3");
    EXPECT_EQ(launcher_->cheerAnimation->getRootNode()->getParent(), launcher_);
    // The cheer takes the bird's place, so just one of the two animations hangs on the launcher.
    EXPECT_EQ(launcher_->birdAnimation->getRootNode()->getParent(), nullptr);
}

TEST_F(LauncherTest, AimLine_ArmedStraightUpDrawsDotsOfTheShotsColourBelowTheGunner)
{
    startPlaying(fullBoard(12, 9, "Nd0"));
    launcher_->isMockLineActive = true;
    launcher_->useMockLineWeapon();
    // Arming the line needs no finger: it aims 10 units above the shot, which is straight up. The
    // line then has two points, the gun and its end, with no bounce between.
    EXPECT_EQ(launcher_->aimPoint, launcher_->currentBullet->getPosition() + engine::Vec2(0.0f, 10.0f));
    ASSERT_EQ(launcher_->mockLinePoints.size(), 2u);
    EXPECT_EQ(launcher_->mockLinePoints[0], gun());
    EXPECT_NEAR(launcher_->mockLinePoints[1].x, gun().x, 1e-3f);
    ASSERT_GE(launcher_->mockLineDots.size(), 3u);
    // The picture follows the colour number, so a shot of colour 1 needs point1.png.
    const std::string frame = "point" + std::to_string(launcher_->currentBullet->logicNode->color) + ".png";
    for (engine::Sprite* dot : launcher_->mockLineDots) {
        EXPECT_EQ(dot->getSpriteFrame()->getName(), frame);
        EXPECT_EQ(dot->getLocalZOrder(), -1);
    }
}

TEST_F(LauncherTest, AimLine_MovedFingerMovesTheDotsItAlreadyShows)
{
    startPlaying(fullBoard(10, 9, "Nd0"));
    launcher_->isMockLineActive = true;
    touch(Phase::Began, atAngle(80.0f));
    touch(Phase::Moved, atAngle(80.0f));
    ASSERT_FALSE(launcher_->mockLineDots.empty());
    // Keeps the first dot alive. Without this reference a deleted dot's address could be used
    // again by a new one, and the comparison of pointers below would pass by chance.
    const engine::RefPtr<engine::Sprite> firstDot(launcher_->mockLineDots.front());

    touch(Phase::Moved, atAngle(30.0f));
    const float dotWidth = firstDot->getContentSize().width;
    // Takes the launcher's own line points, so the loop checks how dots are placed along the line,
    // not the line itself.
    const std::vector<engine::Vec2> expected = DottedLine::dotsAlong(launcher_->mockLinePoints, dotWidth);
    ASSERT_EQ(launcher_->mockLineDots.size(), expected.size());
    EXPECT_EQ(launcher_->mockLineDots.front(), firstDot.get());
    EXPECT_EQ(firstDot->getParent(), launcher_);
    for (std::size_t index = 0; index < expected.size(); ++index) {
        EXPECT_EQ(launcher_->mockLineDots[index]->getPosition(), expected[index]) << "dot " << index;
        EXPECT_EQ(launcher_->mockLineDots[index]->getParent(), launcher_) << "dot " << index;
    }
    // Dots are recognised by their order of -1, so any left from the line at 80 degrees would make
    // this count too high.
    std::size_t dotChildren = 0;
    for (const engine::Node* child : launcher_->getChildren()) {
        dotChildren += child->getLocalZOrder() == -1 ? 1 : 0;
    }
    EXPECT_EQ(dotChildren, expected.size()) << "no dot of the earlier line is left behind";
}

TEST_F(LauncherTest, AimLine_TwoWallBouncesGiveFourPointsAndItServesTenLaunches)
{
    // Ten rows: the preview reaches the top between its second and third bounce.
    startPlaying(fullBoard(10, 9, "Nd0"));
    launcher_->isMockLineActive = true;
    // The stock and its label are set by hand, and must agree for the count to read 9 after one
    // launch.
    launcher_->mockLineShotsLeft = 10;
    launcher_->mockLineCountLabel->setString("10");
    launcher_->mockLineCountLabel->setVisible(true);
    touch(Phase::Began, atAngle(30.0f));
    touch(Phase::Moved, atAngle(30.0f));
    EXPECT_EQ(launcher_->mockLinePoints.size(), 4u);
    // The preview bounces off the walls too, but those bounces must not enter the round's own
    // count.
    EXPECT_EQ(CounterUtility::getInstance()->reboundCount, 0);
    const std::size_t dotsOfTheLine = launcher_->mockLineDots.size();
    EXPECT_GT(dotsOfTheLine, 8u);
    touch(Phase::Ended, atAngle(30.0f));
    EXPECT_TRUE(launcher_->mockLineDots.empty()) << "the launch clears the line";
    EXPECT_EQ(launcher_->mockLineCountLabel->getString(), "9");

    // Launches 2 to 10 are nine more, which take the count from 9 to 0; the tenth also switches
    // the line off and hides the label.
    for (int launch = 2; launch <= 10; ++launch) {
        // As a shot that left no ball ends.
        launcher_->currentBullet->bulletStop();
        launcher_->currentBullet->removeFromParentAndCleanup(true);
        // Given no cell, it leaves no ball behind, and prime() can then load the next shot.
        launcher_->bulletRebornTo(nullptr);
        launcher_->prime();
        PlayWorld::runSeconds(0.6f);
        tap(atAngle(80.0f));
    }
    EXPECT_FALSE(launcher_->isMockLineActive);
    EXPECT_FALSE(launcher_->mockLineCountLabel->isVisible());
}

}  // namespace

namespace {

// One whole shot on the field: launched straight up under a row of its own
// colour, it stops below the row, clears it with itself, and the next shot
// is loaded.
TEST_F(LauncherTest, WholeShot_FliesStopsClearsItsGroupAndLoadsTheNext)
{
    std::vector<std::string> board = fullBoard(8, 9, "Nd0");
    // The top row holds the board's one group of coloured balls, nine of colour 1, the colour the
    // first shot has at level 1.
    board.front() = "No1 No1 No1 No1 No1 No1 No1 No1 No1";
    startPlaying(board);
    ASSERT_EQ(launcher_->currentBullet->logicNode->name, "No1");
    tap(atAngle(90.0f));
    // Stops as soon as the second shot is loaded, or after 120 frames, about 2 s, if that does not
    // happen.
    for (int frame = 0; frame < 120 && CounterUtility::getInstance()->roundBullet < 2; ++frame) {
        PlayWorld::runFrames(1);
    }
    EXPECT_EQ(CounterUtility::getInstance()->roundBullet, 2);
    EXPECT_EQ(field_->logicMap->getCurrentBallNum(), 0);
    EXPECT_EQ(CounterUtility::getInstance()->roundScore, 9 * 100 + 100) << "nine with index 1 and its own ball";
    EXPECT_EQ(CounterUtility::getInstance()->comboLevel, 1);
    EXPECT_EQ(CounterUtility::getInstance()->clearPercent, 100);
    PlayWorld::runSeconds(1.0f);
    EXPECT_FALSE(isFlying());
}

}  // namespace

namespace {

TEST_F(LauncherTest, GuideLevelSeven_StartsWithColourOneAndThenColourZero)
{
    for (const bool isNewest : {true, false}) {
        SCOPED_TRACE(isNewest ? "level 7 is the newest" : "level 8 is open too");
        // Unlocked levels would carry over from the first pass, so each starts from a new save.
        // Opening 2 to 7 makes 7 the newest level; opening 8 as well ends the special start, and
        // the colours then come from the board.
        PlayWorld::resetSave();
        for (int level = 2; level <= (isNewest ? 7 : 8); ++level) {
            CounterUtility::getInstance()->unlockLevel(level);
        }
        scene_ = PlayWorld::resetStage();
        startLauncher(fullBoard(12, 9, "No3"), 7);
        PlayWorld::runSeconds(1.05f);
        ASSERT_NE(launcher_->currentBullet, nullptr);
        if (isNewest) {
            EXPECT_EQ(launcher_->currentBullet->logicNode->name, "No1");
            EXPECT_EQ(launcher_->nextBullet->logicNode->name, "No0");
        } else {
            // Drawn from a board of colour 3 only.
            EXPECT_EQ(launcher_->currentBullet->logicNode->name, "No3");
            EXPECT_EQ(launcher_->nextBullet->logicNode->name, "No3");
        }
    }
    // Closes the levels opened here, so that later tests do not find them open.
    PlayWorld::resetSave();
}

}  // namespace
