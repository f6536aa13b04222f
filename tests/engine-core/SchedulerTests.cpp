/*
 * Checks when scheduled callbacks run: intervals, delays, repeats, priorities, pausing, and
 * changes made from inside a callback. Targets are nodes, whose schedules are held while they are
 * paused or off stage, and a plain Ref object registered with the scheduler directly. The tests
 * step time with runFrames, or with mainLoop where the exact frame length matters, and then
 * compare call counts or recorded dt values. Frames also drain the autorelease pool, so a node
 * tested off stage is held by a RefPtr.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ActionInterval.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"

#include "EngineFixture.h"

using engine::Node;
using engine::RefPtr;

namespace {

// Counts its member-function callbacks and the dt each one got.
class Ticker : public Node {
public:
    static Ticker* create() { return engine::createAndInit<Ticker>(); }

    void tick(float dt)
    {
        ++ticks;
        dts.push_back(dt);
    }
    // Called through scheduleUpdate and recorded apart from tick, so a test can use both on one
    // node.
    void update(float dt) override { updates.push_back(dt); }

    int ticks = 0;
    std::vector<float> dts;
    std::vector<float> updates;
};

// A plain reference-counted object with a member callback.
class Plain : public engine::Ref {
public:
    void beat(float /*dt*/) { ++beats; }
    int beats = 0;
};

}  // namespace

class EngineScheduling : public EngineFixture {};

// Runs a table of intervals against frame counts. Pairs such as 59 and 60 frames pin the first
// call to the exact frame.
TEST_F(EngineScheduling, Interval_FirstCallOneIntervalAfterScheduling)
{
    struct Case {
        float interval;
        int frames;
        int expectedCalls;
    };
    // At 60 fps: 0.03 s needs 2 frames, 1 s 60 frames, 3.5 s 210 frames.
    const std::vector<Case> cases = {
        {0.0f, 5, 5}, {0.03f, 1, 0}, {0.03f, 2, 1}, {0.03f, 10, 5}, {1.0f, 59, 0}, {1.0f, 60, 1}, {1.0f, 120, 2},
        {3.5f, 209, 0}, {3.5f, 210, 1},
    };
    engine::Scene* scene = startScene();
    for (const Case& c : cases) {
        // A new ticker per case starts with no calls and no elapsed time; removing it at the end
        // keeps it out of the later cases.
        Ticker* ticker = Ticker::create();
        scene->addChild(ticker);
        ticker->schedule(&Ticker::tick, c.interval);
        runFrames(c.frames);
        EXPECT_EQ(ticker->ticks, c.expectedCalls) << "interval " << c.interval << ", " << c.frames << " frames";
        ticker->removeFromParent();
    }
}

TEST_F(EngineScheduling, RepeatAndDelay_RepeatPlusOneCallsStartingAtDelay)
{
    engine::Scene* scene = startScene();
    Ticker* ticker = Ticker::create();
    scene->addChild(ticker);
    // Interval 0.5 s, two repeats, delay 1 s. The repeats come on top of the first call, so there
    // are three calls, at frames 60, 90 and 120.
    ticker->schedule(&Ticker::tick, 0.5f, 2, 1.0f);
    runFrames(59);
    EXPECT_EQ(ticker->ticks, 0);
    runFrames(1);
    EXPECT_EQ(ticker->ticks, 1);  // at the delay
    runFrames(30);
    EXPECT_EQ(ticker->ticks, 2);
    runFrames(30);
    EXPECT_EQ(ticker->ticks, 3);
    runFrames(120);
    EXPECT_EQ(ticker->ticks, 3);
    // After its last repeat the schedule removes itself.
    EXPECT_FALSE(ticker->isScheduled(&Ticker::tick));
}

TEST_F(EngineScheduling, ScheduleOnce_RunsOnceAfterDelay)
{
    engine::Scene* scene = startScene();
    int calls = 0;
    // 0.25 s is 15 frames at 60 fps, so frame 14 is still too early.
    scene->scheduleOnce([&calls](float) { ++calls; }, 0.25f, "once");
    runFrames(14);
    EXPECT_EQ(calls, 0);
    runFrames(1);
    EXPECT_EQ(calls, 1);
    runFrames(60);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(scene->isScheduled("once"));
}

TEST_F(EngineScheduling, LongFrame_OneCallWithTheRealTimeSinceTheLast)
{
    engine::Scene* scene = startScene();
    Ticker* ticker = Ticker::create();
    scene->addChild(ticker);
    ticker->schedule(&Ticker::tick, 0.03f);
    ticker->scheduleUpdate();
    // The first frame covers the 0.03 s interval three times over but makes one call with the
    // whole 0.1 s. The count then restarts from zero: 0.01 s is too short, and 0.01 + 0.025 =
    // 0.035 s brings the second call. The update callback gets the plain length of each frame.
    director().mainLoop(0.1f);
    director().mainLoop(0.01f);
    director().mainLoop(0.025f);
    ASSERT_EQ(ticker->dts.size(), 2u);
    EXPECT_FLOAT_EQ(ticker->dts[0], 0.1f);
    EXPECT_NEAR(ticker->dts[1], 0.035f, 1e-6f);
    EXPECT_EQ(ticker->updates, (std::vector<float>{0.1f, 0.01f, 0.025f}));
}

TEST_F(EngineScheduling, UpdatePriorities_LowerRunsFirst)
{
    engine::Scene* scene = startScene();
    std::vector<int> order;
    engine::Scheduler& scheduler = *director().getScheduler();
    // The higher number is registered first, so the expected order can only come from the
    // priorities. The last argument, false, means not paused.
    scheduler.scheduleUpdateCallback([&order](float) { order.push_back(5); }, scene, 5, false);
    Node* other = Node::create();
    scene->addChild(other);
    scheduler.scheduleUpdateCallback([&order](float) { order.push_back(-1); }, other, -1, false);
    runFrames(1);
    EXPECT_EQ(order, (std::vector<int>{-1, 5}));
}

TEST_F(EngineScheduling, Unschedule_OneCallbackLeavesTheOthers)
{
    engine::Scene* scene = startScene();
    int first = 0;
    int second = 0;
    scene->schedule([&first](float) { ++first; }, 0.0f, "first");
    scene->schedule([&second](float) { ++second; }, 0.0f, "second");
    runFrames(2);
    // The first callback stops at its two calls while the second, on the same target, goes on to
    // four.
    scene->unschedule("first");
    runFrames(2);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 4);
    scene->unscheduleAllCallbacks();
    runFrames(2);
    EXPECT_EQ(second, 4);
}

TEST_F(EngineScheduling, CallbackUnschedulesItselfMidFrame)
{
    engine::Scene* scene = startScene();
    int calls = 0;
    int later = 0;
    scene->schedule(
        [&](float) {
            ++calls;
            // Removes the entry that is being run. The scheduler must cope with that and still
            // reach "later" in the same frame, which is why it gets its three calls.
            scene->unschedule("self");
        },
        0.0f, "self");
    scene->schedule([&later](float) { ++later; }, 0.0f, "later");
    runFrames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(later, 3);
}

TEST_F(EngineScheduling, ScheduledDuringFrame_StartsCountingNextFrame)
{
    engine::Scene* scene = startScene();
    int inner = 0;
    scene->scheduleOnce(
        [&](float) { scene->schedule([&inner](float) { ++inner; }, 0.0f, "inner"); }, 0.0f, "outer");
    runFrames(1);
    // The outer callback ran in this frame and added the inner one, which is not called until the
    // next.
    EXPECT_EQ(inner, 0);
    runFrames(1);
    EXPECT_EQ(inner, 1);
}

TEST_F(EngineScheduling, PausedNode_OwnSchedulesStopChildrenGoOn)
{
    engine::Scene* scene = startScene();
    Ticker* parent = Ticker::create();
    Ticker* child = Ticker::create();
    parent->addChild(child);
    scene->addChild(parent);
    parent->schedule(&Ticker::tick, 0.0f);
    child->schedule(&Ticker::tick, 0.0f);
    parent->runAction(engine::MoveBy::create(1.0f, engine::Vec2(60, 0)));
    child->runAction(engine::MoveBy::create(1.0f, engine::Vec2(60, 0)));
    runFrames(2);
    // Pausing holds the parent's schedules and actions but does not reach its children. Both had
    // two frames; after three more the parent stays at 2 ticks and x = 2 while the child gets to 5
    // and 5.
    parent->pause();
    EXPECT_TRUE(parent->isPaused());
    runFrames(3);
    EXPECT_EQ(parent->ticks, 2);
    EXPECT_EQ(child->ticks, 5);
    EXPECT_NEAR(parent->getPositionX(), 2.0f, 1e-3f);
    EXPECT_NEAR(child->getPositionX(), 5.0f, 1e-3f);
    // A schedule made while paused waits as well.
    parent->scheduleUpdate();
    runFrames(1);
    EXPECT_TRUE(parent->updates.empty());
    // Resuming goes on from the held state: the next frame is the parent's third tick and third
    // unit of movement, and the first update it receives.
    parent->resume();
    runFrames(1);
    EXPECT_EQ(parent->ticks, 3);
    EXPECT_EQ(parent->updates.size(), 1u);
    EXPECT_NEAR(parent->getPositionX(), 3.0f, 1e-3f);
}

TEST_F(EngineScheduling, OffStageNode_HeldUntilItEnters)
{
    Ticker* ticker = Ticker::create();
    const RefPtr<Ticker> keep(ticker);
    // Scheduling off stage is accepted but held. The frames that pass before the node enters are
    // not made up for, so two frames on stage give two ticks.
    ticker->schedule(&Ticker::tick, 0.0f);
    runFrames(2);
    EXPECT_EQ(ticker->ticks, 0);
    engine::Scene* scene = startScene();
    scene->addChild(ticker);
    runFrames(2);
    EXPECT_EQ(ticker->ticks, 2);
    ticker->removeFromParent();
}

TEST_F(EngineScheduling, NotPausedSchedule_RunsOnNodeOutsideAnyScene)
{
    Ticker* ticker = Ticker::create();
    const RefPtr<Ticker> keep(ticker);
    // Goes to the scheduler directly with paused set to false, so the node's being off stage does
    // not hold the callback back.
    director().getScheduler()->scheduleUpdate(ticker, 0, false);
    runFrames(3);
    EXPECT_EQ(ticker->updates.size(), 3u);
    ticker->unscheduleUpdate();
}

TEST_F(EngineScheduling, PlainObject_MemberCallbackEveryFrame)
{
    // Made with new and not put in the pool, so the test owns the one reference. It unschedules
    // the callback before it releases the object.
    Plain* plain = new Plain();
    director().getScheduler()->schedule(&Plain::beat, plain, 0.0f, false);
    runFrames(4);
    EXPECT_EQ(plain->beats, 4);
    director().getScheduler()->unschedule(&Plain::beat, plain);
    runFrames(1);
    EXPECT_EQ(plain->beats, 4);
    plain->release();
}

TEST_F(EngineScheduling, RescheduleSameCallback_UpdatesInterval)
{
    engine::Scene* scene = startScene();
    Ticker* ticker = Ticker::create();
    scene->addChild(ticker);
    ticker->schedule(&Ticker::tick, 1.0f);
    // Scheduling the same member again changes the running entry. With the old interval of 1 s
    // there would be no call yet after three frames.
    ticker->schedule(&Ticker::tick, 0.0f);
    runFrames(3);
    EXPECT_EQ(ticker->ticks, 3);
}
