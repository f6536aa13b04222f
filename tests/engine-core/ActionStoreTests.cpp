#include <gtest/gtest.h>

#include <vector>

#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Node.h"

#include "EngineFixture.h"

using engine::CallFunc;
using engine::Node;
using engine::Vec2;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kCrowd = 300;

}  // namespace

class EngineActionStore : public EngineFixture {
protected:
    // Enough nodes that starting an action on each moves every entry.
    static std::vector<Node*> addCrowd(engine::Scene* scene)
    {
        std::vector<Node*> crowd;
        for (int index = 0; index < kCrowd; ++index) {
            crowd.push_back(Node::create());
            scene->addChild(crowd.back());
        }
        return crowd;
    }

    static void startCrowd(const std::vector<Node*>& crowd)
    {
        for (Node* node : crowd) {
            node->runAction(engine::MoveBy::create(1.0f, Vec2(60, 0)));
        }
    }
};

// A callback that starts actions on a crowd of nodes moves every node's entry
// while the node that ran it is still in its step. That node's later actions
// still run, one it stops does not, and the crowd starts on the next frame;
// AddressSanitizer catches any entry held across the move.
TEST_F(EngineActionStore, StepStartingActionsOnManyNodesKeepsTheSteppingNodesActions)
{
    engine::Scene* scene = startScene();
    Node* caller = Node::create();
    scene->addChild(caller);
    const std::vector<Node*> crowd = addCrowd(scene);
    engine::Action* stopped = engine::MoveBy::create(1.0f, Vec2(0, 60));
    caller->runAction(CallFunc::create([&] {
        startCrowd(crowd);
        caller->stopAction(stopped);
    }));
    caller->runAction(engine::RotateBy::create(1.0f, 60.0f));
    caller->runAction(stopped);

    runFrames(1, kFrame);
    EXPECT_FLOAT_EQ(caller->getRotation(), 1.0f);
    EXPECT_FLOAT_EQ(caller->getPositionY(), 0.0f);
    EXPECT_EQ(caller->getNumberOfRunningActions(), 1u);
    EXPECT_FLOAT_EQ(crowd.front()->getPositionX(), 0.0f);
    EXPECT_FLOAT_EQ(crowd.back()->getPositionX(), 0.0f);

    runFrames(1, kFrame);
    EXPECT_FLOAT_EQ(caller->getRotation(), 2.0f);
    for (const Node* node : {crowd.front(), crowd.back()}) {
        EXPECT_FLOAT_EQ(node->getPositionX(), 1.0f);
        EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    }
}

// The same while the stepping node loses all its actions and its place on
// stage: the crowd's entries move, and the node lives until its step returns.
TEST_F(EngineActionStore, StepStartingActionsOnManyNodesThenStoppingItsOwn)
{
    engine::Scene* scene = startScene();
    Node* caller = Node::create();
    scene->addChild(caller);
    const std::vector<Node*> crowd = addCrowd(scene);
    CallFunc* leave = CallFunc::create([&] {
        startCrowd(crowd);
        caller->removeFromParentAndCleanup(true);
    });
    caller->runAction(engine::Sequence::create(leave, engine::MoveBy::create(0.0f, Vec2(5, 5))));
    caller->runAction(engine::RotateBy::create(1.0f, 60.0f));

    runFrames(2, kFrame);
    EXPECT_EQ(scene->getChildrenCount(), static_cast<std::size_t>(kCrowd));
    EXPECT_FLOAT_EQ(crowd.back()->getPositionX(), 1.0f);
}

// Entries close up when an earlier node's actions end; each node still finds,
// counts and stops its own afterwards, and pausing still reaches it.
TEST_F(EngineActionStore, NodesFindTheirActionsAfterEarlierEntriesClose)
{
    engine::Scene* scene = startScene();
    std::vector<Node*> nodes;
    for (int index = 0; index < 4; ++index) {
        nodes.push_back(Node::create());
        scene->addChild(nodes.back());
        // The first ends after a frame, the others run on.
        engine::Action* move = engine::MoveBy::create(index == 0 ? kFrame : 1.0f, Vec2(60, 0));
        move->setTag(10 + index);
        nodes.back()->runAction(move);
    }
    runFrames(2, kFrame);
    EXPECT_EQ(nodes[0]->getNumberOfRunningActions(), 0u);
    for (int index = 1; index < 4; ++index) {
        SCOPED_TRACE(index);
        Node* node = nodes[static_cast<std::size_t>(index)];
        ASSERT_NE(node->getActionByTag(10 + index), nullptr);
        EXPECT_EQ(node->getActionByTag(10 + index)->getTag(), 10 + index);
        EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    }
    nodes[1]->stopActionByTag(11);
    nodes[2]->pause();
    runFrames(1, kFrame);
    EXPECT_EQ(nodes[1]->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(nodes[1]->getPositionX(), 2.0f);
    EXPECT_FLOAT_EQ(nodes[2]->getPositionX(), 2.0f);
    EXPECT_FLOAT_EQ(nodes[3]->getPositionX(), 3.0f);
    EXPECT_EQ(nodes[0]->getActionByTag(11), nullptr);
}

// A node's first action is reached without going through its list, so the
// first one stopped, the list swept and new ones run must each be followed.
TEST_F(EngineActionStore, ANodesFirstActionFollowsStopsSweepsAndNewActions)
{
    engine::Scene* scene = startScene();
    Node* node = Node::create();
    scene->addChild(node);
    engine::Action* turning = node->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0f, 60.0f)));
    node->runAction(engine::MoveBy::create(1.0f, Vec2(60, 0)));
    runFrames(30);
    node->stopAction(turning);
    runFrames(15);
    EXPECT_NEAR(node->getRotation(), 30.0f, 1e-3f);
    EXPECT_NEAR(node->getPositionX(), 45.0f, 1e-3f);
    engine::Action* fasterTurning =
        node->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0f, 120.0f)));
    runFrames(15);
    EXPECT_NEAR(node->getRotation(), 60.0f, 1e-3f);
    EXPECT_NEAR(node->getPositionX(), 60.0f, 1e-3f);
    node->stopAction(fasterTurning);
    node->runAction(engine::MoveBy::create(0.5f, Vec2(0, 30)));
    runFrames(30);
    EXPECT_NEAR(node->getRotation(), 60.0f, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 30.0f, 1e-3f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}
