/*
 * Checks what single actions and small sequences do to a node, mostly by running them on a scene
 * at 60 frames a second and reading the node back. The fixture makes one scene on first need and
 * adds a new node for each request. Interval actions are driven by a table of Expectation rows,
 * each prepared, started, and looked at halfway and at the end. The other tests cover reversing,
 * cloning, finding and stopping by tag, instant actions, and the refusal to run one action twice.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Node.h"

#include "EngineFixture.h"

using engine::Action;
using engine::Color3B;
using engine::Node;
using engine::Vec2;

namespace {

// One row of the interval table. The callbacks are used in the order prepare, make, atHalf, atEnd,
// all on the same node.
struct Expectation {
    std::string name;
    // A factory rather than a finished action, so the action is created only when its row is
    // reached, after the frames of the earlier rows have run.
    std::function<Action*()> make;
    std::function<void(Node&)> prepare;
    std::function<void(const Node&)> atHalf;
    std::function<void(const Node&)> atEnd;
};

// The tolerance leaves room for rounding, as a position is built up over many float steps.
void expectPosition(const Node& node, float x, float y)
{
    EXPECT_NEAR(node.getPositionX(), x, 1e-3f);
    EXPECT_NEAR(node.getPositionY(), y, 1e-3f);
}

}  // namespace

class EngineActions : public EngineFixture {
protected:
    // Nodes of earlier calls stay in the scene, so several can run side by side in one test.
    Node* addNode()
    {
        if (scene_ == nullptr) {
            scene_ = startScene();
        }
        Node* node = Node::create();
        scene_->addChild(node);
        return node;
    }

private:
    // Null until the first addNode. GoogleTest builds a new fixture object for each test, so no
    // scene carries over from one test to the next.
    engine::Scene* scene_ = nullptr;
};

// Each action of one second, seen after 30 and 60 frames at 60 fps.
TEST_F(EngineActions, IntervalActions_HalfwayAndEndStates)
{
    const auto from = [](float x, float y) { return [x, y](Node& node) { node.setPosition(x, y); }; };
    const auto nothing = [](Node&) {};
    // Rows prepared with nothing start from a new node: scale 1, rotation 0, opacity 255, white.
    // Halfway values of opacity and colour drop the fraction: FadeOut is at 127.5 and reads 127,
    // and the green of TintTo is at 177.5 and reads 177. RotateTo takes the shorter turn and keeps
    // that angle, so 270 ends at -90, while RotateBy turns the full 270.
    const std::vector<Expectation> cases = {
        {"MoveBy", [] { return engine::MoveBy::create(1, Vec2(60, 30)); }, from(10, 10),
         [](const Node& n) { expectPosition(n, 40, 25); }, [](const Node& n) { expectPosition(n, 70, 40); }},
        {"MoveTo", [] { return engine::MoveTo::create(1, Vec2(70, 40)); }, from(10, 10),
         [](const Node& n) { expectPosition(n, 40, 25); }, [](const Node& n) { expectPosition(n, 70, 40); }},
        {"BezierTo",
         [] {
             // The end point comes first, then the two control points. Halfway, each control point
             // weighs 3/8 and the end 1/8, so x = 37.5 + 12.5 = 50 and y = 37.5 + 37.5 = 75.
             return engine::BezierTo::create(1, engine::BezierConfig{Vec2(100, 0), Vec2(0, 100), Vec2(100, 100)});
         },
         from(0, 0), [](const Node& n) { expectPosition(n, 50, 75); },
         [](const Node& n) { expectPosition(n, 100, 0); }},
        {"ScaleTo uniform", [] { return engine::ScaleTo::create(1, 3.0f); }, nothing,
         [](const Node& n) { EXPECT_NEAR(n.getScale(), 2.0f, 1e-4f); },
         [](const Node& n) { EXPECT_FLOAT_EQ(n.getScale(), 3.0f); }},
        {"ScaleTo x/y", [] { return engine::ScaleTo::create(1, 2.0f, 0.5f); }, nothing,
         [](const Node& n) {
             // From scale 1, halfway to 2 is 1.5 and halfway to 0.5 is 0.75.
             EXPECT_NEAR(n.getScaleX(), 1.5f, 1e-4f);
             EXPECT_NEAR(n.getScaleY(), 0.75f, 1e-4f);
         },
         [](const Node& n) {
             EXPECT_FLOAT_EQ(n.getScaleX(), 2.0f);
             EXPECT_FLOAT_EQ(n.getScaleY(), 0.5f);
         }},
        {"RotateTo", [] { return engine::RotateTo::create(1, 90); }, nothing,
         [](const Node& n) { EXPECT_NEAR(n.getRotation(), 45, 1e-3f); },
         [](const Node& n) { EXPECT_FLOAT_EQ(n.getRotation(), 90); }},
        {"RotateTo the short way", [] { return engine::RotateTo::create(1, 270); }, nothing,
         [](const Node& n) { EXPECT_NEAR(n.getRotation(), -45, 1e-3f); },
         [](const Node& n) { EXPECT_FLOAT_EQ(n.getRotation(), -90); }},
        {"RotateBy", [] { return engine::RotateBy::create(1, 270); }, nothing,
         [](const Node& n) { EXPECT_NEAR(n.getRotation(), 135, 1e-3f); },
         [](const Node& n) { EXPECT_FLOAT_EQ(n.getRotation(), 270); }},
        {"FadeTo", [] { return engine::FadeTo::create(1, 55); }, nothing,
         [](const Node& n) { EXPECT_EQ(n.getOpacity(), 155); }, [](const Node& n) { EXPECT_EQ(n.getOpacity(), 55); }},
        {"FadeOut", [] { return engine::FadeOut::create(1); }, nothing,
         [](const Node& n) { EXPECT_EQ(n.getOpacity(), 127); }, [](const Node& n) { EXPECT_EQ(n.getOpacity(), 0); }},
        {"FadeIn", [] { return engine::FadeIn::create(1); }, [](Node& n) { n.setOpacity(0); },
         [](const Node& n) { EXPECT_EQ(n.getOpacity(), 127); },
         [](const Node& n) { EXPECT_EQ(n.getOpacity(), 255); }},
        {"TintTo", [] { return engine::TintTo::create(1, 0, 100, 255); }, nothing,
         [](const Node& n) { EXPECT_EQ(n.getColor(), Color3B(127, 177, 255)); },
         [](const Node& n) { EXPECT_EQ(n.getColor(), Color3B(0, 100, 255)); }},
        {"OrbitCamera", [] { return engine::OrbitCamera::create(1, 1, 0, 0, 90, 0, 0); }, nothing,
         [](const Node& n) { EXPECT_NEAR(n.getCameraAngleZ(), 45, 1e-3f); },
         [](const Node& n) {
             EXPECT_FLOAT_EQ(n.getCameraAngleZ(), 90);
             // The x scale shrinks with the cosine of the angle, which at 90 degrees in floats is
             // only close to zero, hence the tolerance.
             EXPECT_NEAR(n.getNodeToParentTransform().a, 0.0f, 1e-6f);  // edge-on
         }},
    };
    for (const Expectation& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = addNode();
        c.prepare(*node);
        node->runAction(c.make());
        runFrames(30);
        c.atHalf(*node);
        runFrames(30);
        c.atEnd(*node);
        // A finished action has to leave the node by itself, on the very frame it ends.
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

// Half a second is 30 frames. The sum of 30 float steps of 1/60 may miss 0.5 by a rounding error,
// and the move must still end on frame 30, neither earlier nor later.
TEST_F(EngineActions, MoveTo_LandsExactlyOnTheFrameItsTimeIsReached)
{
    Node* node = addNode();
    node->runAction(engine::MoveTo::create(0.5f, Vec2(100, 0)));
    runFrames(29);
    EXPECT_LT(node->getPositionX(), 100.0f);
    runFrames(1);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// MoveBy has to add its steps to the current position. If it set start plus progress instead, the
// y of 50 given halfway would be lost on the next frame.
TEST_F(EngineActions, MoveBy_FollowsMovesMadeMeanwhile)
{
    Node* node = addNode();
    node->runAction(engine::MoveBy::create(1.0f, Vec2(60, 0)));
    runFrames(30);
    node->setPositionY(50.0f);
    runFrames(30);
    expectPosition(*node, 60, 50);
}

TEST_F(EngineActions, Reverse_UndoesMoveByAndSequences)
{
    Node* node = addNode();
    node->setPosition(10, 10);
    // The pair takes 0.75 s and leads to (40, -10) at 40 degrees. With its reverse that makes 1.5
    // s, the 90 frames run below.
    auto* there = engine::Sequence::create(engine::MoveBy::create(0.5f, Vec2(30, -20)), engine::RotateBy::create(0.25f, 40));
    auto* back = there->reverse();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getDuration(), there->getDuration());
    node->runAction(engine::Sequence::create(there, back));
    runFrames(90);
    expectPosition(*node, 10, 10);
    EXPECT_NEAR(node->getRotation(), 0.0f, 1e-3f);
}

// A move to a fixed place doesn't hold where it came from, so there is nothing to reverse to. One
// such part makes the reverse of a whole sequence null, so callers must check the result.
TEST_F(EngineActions, Reverse_OfAbsoluteActionIsNullWithLogLine)
{
    engine::LogCapture logs;
    EXPECT_EQ(engine::MoveTo::create(1, Vec2(1, 1))->reverse(), nullptr);
    EXPECT_TRUE(logs.contains("MoveTo has no reverse"));
    EXPECT_EQ(engine::Sequence::create(engine::ScaleTo::create(1, 2.0f))->reverse(), nullptr);
}

// The clone is taken while its source is halfway, yet starts from time zero: after 30 more frames
// the source has moved 60 and the clone 30, from its own node's position.
TEST_F(EngineActions, Clone_RunsIndependentlyOnAnotherNode)
{
    Node* first = addNode();
    Node* second = addNode();
    second->setPosition(100, 0);
    auto* move = engine::MoveBy::create(1.0f, Vec2(0, 60));
    first->runAction(move);
    runFrames(30);
    second->runAction(move->clone());
    runFrames(30);
    expectPosition(*first, 0, 60);
    expectPosition(*second, 100, 30);
}

TEST_F(EngineActions, Tags_FindStopAndStopAll)
{
    Node* node = addNode();
    for (const int tag : {125, 158, 159}) {
        Action* action = engine::RepeatForever::create(engine::RotateBy::create(1.0f, 10));
        action->setTag(tag);
        node->runAction(action);
    }
    EXPECT_EQ(node->getNumberOfRunningActions(), 3u);
    ASSERT_NE(node->getActionByTag(158), nullptr);
    EXPECT_EQ(node->getActionByTag(158)->getTag(), 158);
    EXPECT_EQ(node->getActionByTag(333), nullptr);
    node->stopActionByTag(158);
    EXPECT_EQ(node->getActionByTag(158), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    // Removes the two that are left, tags 125 and 159.
    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// After 15 of 60 frames the node is at 15. Stopping neither jumps to the end nor goes back to the
// start, and the later frames no longer move it.
TEST_F(EngineActions, CutShort_NodeStaysWhereItIs)
{
    Node* node = addNode();
    Action* move = node->runAction(engine::MoveTo::create(1.0f, Vec2(60, 0)));
    runFrames(15);
    node->stopAction(move);
    runFrames(60);
    expectPosition(*node, 15, 0);
}

// Hide, the callback and Show take no time, so all three run in order within the first frame. The
// callback sees the node hidden, while the test sees it shown again.
TEST_F(EngineActions, Instants_ShowHideRemoveSelfCallFuncN)
{
    Node* node = addNode();
    Node* seen = nullptr;
    node->runAction(engine::Sequence::create(engine::Hide::create(), engine::CallFuncN::create([&](Node* target) {
                                                 seen = target;
                                                 EXPECT_FALSE(target->isVisible());
                                             }),
                                             engine::Show::create(), engine::DelayTime::create(0.1f),
                                             engine::RemoveSelf::create()));
    runFrames(1);
    EXPECT_EQ(seen, node);
    EXPECT_TRUE(node->isVisible());
    // Holds a reference so the node can still be read after RemoveSelf takes it out of the scene.
    const engine::RefPtr<Node> keep(node);
    // The delay of 0.1 s is six frames; with the first frame above, seven have run, which leaves
    // one to spare for rounding.
    runFrames(6);
    EXPECT_EQ(node->getParent(), nullptr);
}

TEST_F(EngineActions, RunningTwice_RefusedWithAssertion)
{
    Node* node = addNode();
    Action* move = engine::MoveBy::create(1.0f, Vec2(60, 0));
    node->runAction(move);
    // Capturing starts after the first runAction, so the line found below must come from the
    // second.
    engine::LogCapture logs;
    node->runAction(move);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    EXPECT_TRUE(logs.contains("already running"));
}
