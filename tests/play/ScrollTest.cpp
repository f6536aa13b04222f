/*
 * Checks how GameBallLayer scrolls: the speed of each height zone, the lift and pull-down
 * overrides, the loss at the dead line and the danger warning. The tests do not wait for frames;
 * they place the layer so that its single ball sits at a chosen window height, call mapMove()
 * directly, and read the change in y or the state it leaves. Since stepFrom() places the layer
 * anew on each call, movement does not add up between steps, while overrides, flags and counters
 * do carry over. DangerTest adds a real warning line and watches it together with the recording
 * HUD.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PlayWorld.h"
#include "ZelLibs/AeAction3.2/AAObject.h"
#include "board/LogicNode.h"
#include "engine/Director.h"
#include "engine/Scheduler.h"
#include "foundation/ScreenAnimation.h"
#include "foundation/ConfigUtility.h"
#include "foundation/CounterUtility.h"
#include "foundation/WinResolutionUtil.h"
#include "play/GameBallLayer.h"
#include "play/GameScene.h"

namespace {

using playtest::PlayTest;
using playtest::PlayWorld;

// Seconds per scroll step. The timed tests count on it: 17 steps make 0.51 s, just past the 0.5 s
// lift, and 10 steps make the 0.3 s pull-down.
constexpr float kStep = 0.03f;

// Its own or a descendant's: an animation runs on the nodes under its root.
bool runsActions(const engine::Node* node)
{
    if (node->getNumberOfRunningActions() > 0) {
        return true;
    }
    for (const engine::Node* child : node->getChildren()) {
        if (runsActions(child)) {
            return true;
        }
    }
    return false;
}

float windowHeight()
{
    return engine::Director::getInstance()->getWinSize().height;
}

// The field of one ball, in the tuning's zones (on a 480-unit window:
// entry from 369.6, fast from 288, normal from 182.4, slow from 105.6).
class ScrollTest : public PlayTest {
protected:
    void SetUp() override
    {
        PlayTest::SetUp();
        startField({"Nd0 Nd0 Nd0 Nd0 No1 Nd0 Nd0 Nd0 Nd0"});
        // The lift's speed depends on the combo level (8 units a second at 0, 15 at 5), so it is
        // fixed here for the tests that expect 8.
        CounterUtility::getInstance()->comboLevel = 0;
    }

    float lowestY() const { return field_->getWindowPositionOf(field_->lowestNode->coordinate).y; }
    // The layer placed so that its lowest ball's centre is at window y
    // `yLow`, or the least float above it where no float is exactly there.
    void placeLowestAt(double yLow) const
    {
        // The ball's place within the layer is subtracted to get the layer's own y. Rounding to
        // float can land the ball a hair too low, which at a zone's exact boundary would test the
        // zone below, so the loop then raises the layer one float at a time.
        field_->setPositionY(static_cast<float>(yLow) - field_->getLayerPositionOf(field_->lowestNode->coordinate).y);
        while (static_cast<double>(lowestY()) < yLow) {
            field_->setPositionY(std::nextafter(field_->getPositionY(), 1.0e9f));
        }
    }
    // The change of the layer's y over one scroll step from `yLow`.
    float stepFrom(double yLow) const
    {
        placeLowestAt(yLow);
        const float before = field_->getPositionY();
        field_->mapMove(kStep);
        return field_->getPositionY() - before;
    }
    bool isScrolling() const
    {
        // Asks the scheduler, since the direct mapMove() calls in stepFrom() work whether or not
        // the field is scheduled to scroll.
        return engine::Director::getInstance()->getScheduler()->isScheduled(
            static_cast<engine::ScheduleSelector>(&GameBallLayer::mapMove), field_);
    }
};

struct ZoneCase {
    double share;  // yLow as a share of the window height, compared in double precision
    float speed;  // units per second per 480 units of height; 0 for the dead zone
};

// Away from every boundary but the entry zone's, which is exact by the rule.
std::vector<ZoneCase> zoneCases()
{
    // Read when a test calls this function, after the fixture has prepared the resources, so the
    // limits follow the loaded tuning.
    const ConfigUtility& config = *ConfigUtility::getInstence();
    return {
        {0.95, 70.0f},
        {0.77, 70.0f},
        {0.769, 16.0f},
        {1.0 - config.normalLine + 0.002, 16.0f},
        {1.0 - config.normalLine - 0.002, config.normalAreaSpeed},
        {1.0 - config.slowLine + 0.002, config.normalAreaSpeed},
        {1.0 - config.slowLine - 0.002, config.slowAreaSpeed},
        {1.0 - config.deadLine + 0.002, config.slowAreaSpeed},
    };
}

TEST_F(ScrollTest, Zones_MoveTheLayerByTheirSpeedScaledByTheWindowHeight)
{
    for (const engine::Size frame : {engine::Size(640.0f, 960.0f), engine::Size(640.0f, 1136.0f)}) {
        engine::Director::getInstance()->setFrameSize(frame);
        WinResolutionUtil::winResolution();
        const float height = windowHeight();
        const float scale = height / 480.0f;
        SCOPED_TRACE("window height " + std::to_string(height));
        for (const ZoneCase& zone : zoneCases()) {
            SCOPED_TRACE("yLow share " + std::to_string(zone.share));
            // For example, the fast zone at height 480 moves 16 x 1 x 0.03 = 0.48 units down in
            // one step; a taller window moves proportionally more.
            EXPECT_NEAR(stepFrom(zone.share * height), -zone.speed * scale * kStep, 1e-4f);
        }
    }
    // With two equal heights the loop would pass even if the speed ignored the window height.
    EXPECT_GT(windowHeight(), 480.0f) << "the second frame must change the window height";
}

TEST_F(ScrollTest, PastTheDeadLine_TheLayerStaysAndTheLevelIsLost)
{
    // The scroll is scheduled first so that its absence after the step proves the loss stopped it.
    field_->mapStartMove();
    ASSERT_TRUE(isScrolling());
    const float height = windowHeight();
    EXPECT_EQ(stepFrom((1.0f - ConfigUtility::getInstence()->deadLine - 0.002f) * height), 0.0f);
    EXPECT_FALSE(isScrolling());
    EXPECT_TRUE(field_->hasLevelEnded) << "the fail's pre-fail has run";
}

TEST_F(ScrollTest, Lift_HoldsHalfASecondAndASecondClearMeanwhileLiftsNoFurther)
{
    // Mid-window, 240 of 480 units, lies in the normal zone, well away from the dead line.
    const float yLow = 0.5f * windowHeight();
    field_->mapUp();
    EXPECT_FLOAT_EQ(field_->speedOverride, -8.0f);
    EXPECT_FLOAT_EQ(field_->speedOverrideTime, 0.5f);
    // A negative override lifts, so the layer's y grows: 8 x 0.03 = 0.24 units.
    EXPECT_NEAR(stepFrom(yLow), 8.0f * kStep, 1e-4f);

    CounterUtility::getInstance()->comboLevel = 5;
    field_->mapUp();
    EXPECT_FLOAT_EQ(field_->speedOverride, -8.0f) << "one override at a time";
    // With the step above this makes 17 steps, or 0.51 s; after 16 the lift would have had 0.02 s
    // left. Only an expired override lets the next mapUp() use combo level 5.
    for (int step = 0; step < 16; ++step) {
        stepFrom(yLow);
    }
    EXPECT_FLOAT_EQ(field_->speedOverride, 0.0f) << "expired after 0.5 s of steps";
    EXPECT_FLOAT_EQ(field_->speedOverrideTime, 0.0f);
    field_->mapUp();
    EXPECT_FLOAT_EQ(field_->speedOverride, -15.0f) << "combo level 5 lifts 15 units a second";
}

TEST_F(ScrollTest, Lift_WithNoColourLeftTheZoneSpeedHoldsAndTheOverrideStillExpires)
{
    // In phase 3 mapUp() still sets its override, but the step below moves down at the zone's
    // speed; the further steps show that the timer runs all the same.
    CounterUtility::getInstance()->roundPhase = 3;
    field_->mapUp();
    const float yLow = 0.5f * windowHeight();
    EXPECT_NEAR(stepFrom(yLow), -ConfigUtility::getInstence()->normalAreaSpeed * kStep, 1e-4f);
    for (int step = 0; step < 16; ++step) {
        stepFrom(yLow);
    }
    EXPECT_FLOAT_EQ(field_->speedOverride, 0.0f);
    EXPECT_FLOAT_EQ(field_->speedOverrideTime, 0.0f);
}

TEST_F(ScrollTest, PullDown_IsNineRadiiForThreeTenthsWhateverTheWindowHeight)
{
    for (const engine::Size frame : {engine::Size(640.0f, 960.0f), engine::Size(640.0f, 1136.0f)}) {
        engine::Director::getInstance()->setFrameSize(frame);
        WinResolutionUtil::winResolution();
        // Cleared so that the second frame size checks values mapDown() sets afresh, not those
        // left from the first.
        field_->speedOverride = 0.0f;
        field_->speedOverrideTime = 0.0f;
        field_->mapDown();
        EXPECT_FLOAT_EQ(field_->speedOverride, 9.0f * ConfigUtility::getInstence()->ballRadius);
        EXPECT_FLOAT_EQ(field_->speedOverrideTime, 0.3f);
        // Neither a second pull nor a lift may replace the pull already running.
        field_->mapDown();
        field_->mapUp();
        EXPECT_FLOAT_EQ(field_->speedOverride, 9.0f * ConfigUtility::getInstence()->ballRadius);
    }
}

TEST_F(ScrollTest, PullDown_PastTheDeadLineFailsOnlyOnceItHasRunOut)
{
    field_->mapStartMove();
    field_->mapDown();
    const float deadShare = 1.0f - ConfigUtility::getInstence()->deadLine;
    // On a 480-unit window this is 100.8, below the dead line at 105.6. The step still moves down
    // because the override outranks the dead zone while it lasts.
    EXPECT_LT(stepFrom((deadShare - 0.01f) * windowHeight()), 0.0f);
    EXPECT_FALSE(field_->hasLevelEnded);
    // Ten more steps bring the total to 0.33 s, enough to outlast the 0.3 s pull and take one step
    // in the dead zone.
    for (int step = 0; step < 10 && !field_->hasLevelEnded; ++step) {
        stepFrom((deadShare - 0.01f) * windowHeight());
    }
    EXPECT_TRUE(field_->hasLevelEnded);
}

// The danger line D = 182 on a 480-unit window: H x (1 - SlowLine) = 182.4, truncated.
class DangerTest : public ScrollTest {
protected:
    void SetUp() override
    {
        ScrollTest::SetUp();
        line_ = ScreenAnimation::load("line_Red.json");
        ASSERT_NE(line_, nullptr);
        // Hidden at the start, so that a visible line can only come from the field's warning.
        line_->getRootNode()->setVisible(false);
        scene_->addChild(line_->getRootNode());
        hud_.dangerLine = line_;
        danger_ = static_cast<float>(static_cast<int>(windowHeight() * (1.0f - ConfigUtility::getInstence()->slowLine)));
    }
    void TearDown() override
    {
        // The animation is discarded before the base teardown empties the stage that its root node
        // stands on.
        ScreenAnimation::discard(line_);
        ScrollTest::TearDown();
    }
    bool isLineShown() const { return line_->getRootNode()->isVisible(); }
    bool isHeartScheduled() const
    {
        return engine::Director::getInstance()->getScheduler()->isScheduled(
            static_cast<engine::ScheduleSelector>(&GameBallLayer::playHeartSound), field_);
    }

    AAObject* line_ = nullptr;
    float danger_ = 0.0f;
};

// Entering and leaving are both strict comparisons: 181.5 enters, 182.5 leaves, and at 182 the
// state stays as it was, whichever it is.
TEST_F(DangerTest, BelowTheLine_WarnsOnceAndBackAboveUndoesIt)
{
    ASSERT_FLOAT_EQ(danger_, 182.0f);
    stepFrom(danger_);
    EXPECT_FALSE(field_->isDanger) << "at the line is not below it";

    stepFrom(danger_ - 0.5f);
    EXPECT_TRUE(field_->isDanger);
    EXPECT_EQ(CounterUtility::getInstance()->roundPhase, 1);
    EXPECT_TRUE(isLineShown());
    EXPECT_TRUE(runsActions(line_->getRootNode()));
    EXPECT_EQ(hud_.remindCalls, 1);
    EXPECT_TRUE(hud_.isRemindScheduled);
    EXPECT_TRUE(isHeartScheduled());

    stepFrom(danger_ - 1.0f);
    EXPECT_EQ(hud_.remindCalls, 1) << "the hint's first call comes once, on entering";
    stepFrom(danger_);
    EXPECT_TRUE(field_->isDanger) << "at the line is not above it";

    stepFrom(danger_ + 0.5f);
    EXPECT_FALSE(field_->isDanger);
    EXPECT_FALSE(isLineShown());
    EXPECT_TRUE(runsActions(line_->getRootNode())) << "run again, hidden";
    EXPECT_FALSE(hud_.isRemindScheduled);
    EXPECT_FALSE(isHeartScheduled());
}

TEST_F(DangerTest, WithTheHintSpent_OnlyTheLineWarnsAndNoColourLeftKeepsItsPhase)
{
    hud_.remindArmed = false;
    CounterUtility::getInstance()->roundPhase = 3;
    stepFrom(danger_ - 0.5f);
    EXPECT_TRUE(field_->isDanger);
    EXPECT_TRUE(isLineShown());
    EXPECT_EQ(hud_.remindCalls, 0);
    EXPECT_FALSE(hud_.isRemindScheduled);
    EXPECT_EQ(CounterUtility::getInstance()->roundPhase, 3);

    // Set by hand, so it stays true only if the field does not call scheduleRemindWeapon(false) on
    // leaving.
    hud_.isRemindScheduled = true;  // a hint the HUD runs on its own account
    stepFrom(danger_ + 0.5f);
    EXPECT_FALSE(field_->isDanger);
    EXPECT_TRUE(hud_.isRemindScheduled) << "leaving unschedules no hint it did not start";
}

}  // namespace
