/*
 * Drives the director frame by frame and checks when scenes change, what pausing or stopping holds
 * back, the order of work in a frame and how window sizes are derived. Scene changes are requests
 * that the next mainLoop carries out. TracedScene writes its life events to a vector in the
 * fixture, because scenes may be freed in tear-down, after a test's locals are gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ActionInterval.h"
#include "engine/Layer.h"
#include "engine/MainThread.h"
#include "engine/Node.h"
#include "engine/NodeVisitor.h"

#include "EngineFixture.h"
#include "RecordingVisitor.h"

using engine::Node;
using engine::ResolutionPolicy;
using engine::Size;

namespace {

class TracedScene : public engine::Scene {
public:
    static TracedScene* create(const std::string& name, std::vector<std::string>* events)
    {
        TracedScene* scene = engine::createAndInit<TracedScene>();
        scene->name_ = name;
        // The destructor logs through this pointer, so it has to be set before the scene can be
        // released.
        scene->events_ = events;
        return scene;
    }
    ~TracedScene() override { events_->push_back(name_ + " destroyed"); }
    void onEnter() override
    {
        // The base class goes first, so the event is logged once the engine's own enter work is
        // done.
        engine::Scene::onEnter();
        events_->push_back(name_ + " enter");
    }
    void onExit() override
    {
        engine::Scene::onExit();
        events_->push_back(name_ + " exit");
    }

private:
    std::string name_;
    std::vector<std::string>* events_ = nullptr;
};

}  // namespace

class EngineDirector : public EngineFixture {
protected:
    // Outlives the scenes, which the fixture's tear-down frees.
    std::vector<std::string> events;
};

TEST_F(EngineDirector, RunWithScene_TakesTheStageOnTheNextFrame)
{
    TracedScene* scene = TracedScene::create("menu", &events);
    director().runWithScene(scene);
    // The request alone changes nothing: the scene neither runs nor enters until the next frame.
    EXPECT_EQ(director().getRunningScene(), nullptr);
    director().mainLoop(1.0f / 60);
    EXPECT_EQ(director().getRunningScene(), scene);
    EXPECT_EQ(events, (std::vector<std::string>{"menu enter"}));
}

TEST_F(EngineDirector, ReplaceScene_OldSceneExitsAndIsFreedBeforeNewEnters)
{
    director().runWithScene(TracedScene::create("menu", &events));
    // This frame also drains the pool, so the stage is left holding the menu scene and replacing
    // it can free it at once.
    director().mainLoop(0.0f);
    Node* leftBehind = Node::create();
    int calls = 0;
    director().getRunningScene()->addChild(leftBehind);
    leftBehind->schedule([&calls](float) { ++calls; }, 0.0f, "tick");
    director().replaceScene(TracedScene::create("level", &events));
    // A frame of zero length still fires a schedule whose interval is zero. The tick comes first,
    // then the swap.
    director().mainLoop(0.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"menu enter", "menu exit", "menu destroyed", "level enter"}));
    EXPECT_EQ(calls, 1);  // the old scene's schedules ran in its last frame, then stopped
    runFrames(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(EngineDirector, Pause_StopsSchedulesActionsAndQueuedWorkUntilResume)
{
    engine::Scene* scene = startScene();
    Node* node = Node::create();
    scene->addChild(node);
    int ticks = 0;
    int tasks = 0;
    node->schedule([&ticks](float) { ++ticks; }, 0.0f, "tick");
    node->runAction(engine::MoveBy::create(1.0f, engine::Vec2(60, 0)));
    // Paused before the task is posted, so the task has to wait in the queue and must not be
    // dropped.
    director().pause();
    engine::MainThread::post([&tasks] { ++tasks; });
    runFrames(10);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(tasks, 0);
    EXPECT_FLOAT_EQ(node->getPositionX(), 0.0f);
    director().resume();
    runFrames(1);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(tasks, 1);
    // One frame of a 60-unit, one-second move gives 60 / 60 = 1. Had the ten paused frames been
    // made up, it would be 11.
    EXPECT_NEAR(node->getPositionX(), 1.0f, 1e-4f);
}

TEST_F(EngineDirector, StopAnimation_FrameDoesNothing)
{
    engine::Scene* scene = startScene();
    int ticks = 0;
    scene->schedule([&ticks](float) { ++ticks; }, 0.0f, "tick");
    RecordingVisitor visitor;
    director().setRenderer(&visitor);
    director().stopAnimation();
    runFrames(5);
    EXPECT_EQ(ticks, 0);
    EXPECT_TRUE(visitor.tags.empty());
    director().startAnimation();
    runFrames(2);
    EXPECT_EQ(ticks, 2);
    // The scene is the only node on the stage, so two frames leave two entries.
    EXPECT_EQ(visitor.tags.size(), 2u);
    // The visitor is a local, so the director must let go of it before the test returns.
    director().setRenderer(nullptr);
}

TEST_F(EngineDirector, MainLoop_RunsPostedWorkFirstAndDrainsThePool)
{
    engine::Scene* scene = startScene();
    std::vector<std::string> order;
    // Scheduled before the task is posted, yet expected after it, so the result cannot come from
    // the order of registration.
    scene->scheduleOnce([&order](float) { order.push_back("schedule"); }, 0.0f, "once");
    engine::MainThread::post([&order] { order.push_back("posted"); });
    // Only the pool holds this node. The frame below releases it, so the pointer must not be used
    // after that.
    Node* loose = Node::create();
    EXPECT_TRUE(engine::AutoreleasePool::getInstance().contains(loose));
    runFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"posted", "schedule"}));
    EXPECT_EQ(engine::AutoreleasePool::getInstance().size(), 0u);
}

TEST_F(EngineDirector, WindowSize_FollowsPolicyAndFrame)
{
    struct Case {
        Size frame;
        ResolutionPolicy policy;
        Size expected;
    };
    // FixedWidth keeps the width of 320 and derives the height: 320 * 1280 / 720 = 568.889.
    // FixedHeight keeps the height of 480 and derives the width: 480 * 768 / 1024 = 360. A 640 x
    // 960 frame has the design's own shape, so both sides stay.
    const std::vector<Case> cases = {
        {{720, 1280}, ResolutionPolicy::FixedWidth, {320, 568.889f}},
        {{640, 960}, ResolutionPolicy::FixedWidth, {320, 480}},
        {{768, 1024}, ResolutionPolicy::FixedHeight, {360, 480}},
        {{1080, 1920}, ResolutionPolicy::FixedHeight, {270, 480}},
    };
    for (const Case& c : cases) {
        director().setFrameSize(c.frame);
        director().setDesignResolutionSize(320, 480, c.policy);
        const Size window = director().getWinSize();
        EXPECT_NEAR(window.width, c.expected.width, 1e-3f);
        EXPECT_NEAR(window.height, c.expected.height, 1e-3f);
        EXPECT_EQ(director().getVisibleSize(), window);
    }
    // The last case is still in force, so the 270 x 480 window becomes 540 x 960 in pixels while
    // the frame size stays as set.
    director().setContentScaleFactor(2.0f);
    EXPECT_EQ(director().getWinSizeInPixels(), director().getWinSize() * 2.0f);
    EXPECT_EQ(director().getFrameSize(), Size(1080, 1920));
}

TEST_F(EngineDirector, Settings_KeptAsGiven)
{
    director().setAnimationInterval(1.0 / 60);
    director().setDisplayStats(false);
    director().setProjection(engine::Projection::TwoD);
    director().setDepthTest(false);
    EXPECT_DOUBLE_EQ(director().getAnimationInterval(), 1.0 / 60);
    EXPECT_FALSE(director().isDisplayStats());
    EXPECT_EQ(director().getProjection(), engine::Projection::TwoD);
    EXPECT_FALSE(director().isDepthTest());
    // Has to exist before the rejected call so that it catches the message.
    engine::LogCapture logs;
    // Zero is refused with a log entry, and the factor reads 1 afterwards.
    director().setContentScaleFactor(0.0f);
    EXPECT_FLOAT_EQ(director().getContentScaleFactor(), 1.0f);
    EXPECT_TRUE(logs.contains("not positive"));
}
