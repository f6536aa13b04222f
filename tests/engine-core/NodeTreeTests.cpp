/*
 * Checks the node tree through its public calls: child order, drawing order, lookup by tag, single
 * parenthood, stage hooks, cleanup, cascading opacity and colour, and lifetime. The tests build
 * small trees, change them and compare the result as plain lists of tags or logged strings. Tests
 * of hooks, actions and schedules start a scene first, because those depend on being on stage; the
 * others work on loose trees. Nodes from create() are held by the autorelease pool, which a frame
 * drains, so a node that must outlive a frame without a parent needs a RefPtr.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ActionInterval.h"
#include "engine/Node.h"

#include "EngineFixture.h"
#include "RecordingVisitor.h"

using engine::Node;
using engine::RefPtr;

namespace {

Node* makeNode(int tag)
{
    Node* node = Node::create();
    node->setTag(tag);
    return node;
}

// Reads the children in stored order without sorting here, so a comparison also checks that the
// parent keeps its list sorted.
std::vector<int> childTags(const Node& parent)
{
    std::vector<int> tags;
    for (const Node* child : parent.getChildren()) {
        tags.push_back(child->getTag());
    }
    return tags;
}

// Logs its stage hooks into a shared list.
class HookNode : public Node {
public:
    // The list is borrowed and must outlive the node's time on stage. Name and list are set after
    // createAndInit returns, and the hooks use events_ unchecked, so the node may enter a scene
    // only after this call.
    static HookNode* create(const std::string& name, std::vector<std::string>* events)
    {
        HookNode* node = engine::createAndInit<HookNode>();
        node->name_ = name;
        node->events_ = events;
        return node;
    }

    // The base call comes first and passes the stage change on to the children, so a child logs
    // before its parent.
    void onEnter() override
    {
        Node::onEnter();
        events_->push_back(name_ + " enter");
    }
    void onExit() override
    {
        Node::onExit();
        events_->push_back(name_ + " exit");
    }

private:
    std::string name_;
    std::vector<std::string>* events_ = nullptr;
};

}  // namespace

class EngineNodeTree : public EngineFixture {};

TEST_F(EngineNodeTree, Children_OrderedByZThenArrival)
{
    Node* parent = makeNode(0);
    parent->addChild(makeNode(1), 2);
    parent->addChild(makeNode(2), -1);
    parent->addChild(makeNode(3), 2);
    parent->addChild(makeNode(4), 0);
    parent->addChild(makeNode(5), -1);
    // Tags 2 and 5 share z -1, tag 4 has z 0, and tags 1 and 3 share z 2; within one z the earlier
    // arrival stays in front in the list.
    EXPECT_EQ(childTags(*parent), (std::vector<int>{2, 5, 4, 1, 3}));

    // A reordered child goes after the others of its new z.
    parent->reorderChild(parent->getChildByTag(1), 0);
    // Tag 1 went from z 2 to z 0 and landed behind tag 4, so the list reads the same although the
    // z values changed.
    EXPECT_EQ(childTags(*parent), (std::vector<int>{2, 5, 4, 1, 3}));
    // Setting the z on the child itself re-sorts the parent too: tag 2 leaves the front and ends
    // behind 3, which was at z 2 before it.
    parent->getChildByTag(2)->setLocalZOrder(2);
    EXPECT_EQ(childTags(*parent), (std::vector<int>{5, 4, 1, 3, 2}));
}

TEST_F(EngineNodeTree, Visit_NegativeZDrawsBelowParent)
{
    Node* root = makeNode(0);
    Node* below = makeNode(1);
    Node* above = makeNode(2);
    root->addChild(above, 1);
    root->addChild(below, -1);
    below->addChild(makeNode(10), 0);
    above->addChild(makeNode(20), -5);
    Node* hidden = makeNode(3);
    hidden->setVisible(false);
    hidden->addChild(makeNode(30));
    root->addChild(hidden, 5);

    RecordingVisitor visitor;
    root->visit(visitor, engine::AffineTransform::IDENTITY);
    // A node's negative children are drawn before it and the others after it, at each level: 1 and
    // its child 10, then root 0, then 20 (z -5) ahead of its parent 2. The invisible node 3 takes
    // its child 30 out of the visit with it.
    EXPECT_EQ(visitor.tags, (std::vector<int>{1, 10, 0, 20, 2}));
}

TEST_F(EngineNodeTree, AddChildWithTag_FindAndRemoveByTag)
{
    Node* parent = Node::create();
    Node* child = Node::create();
    // The arguments are z first, then the tag, which the child takes over as its own.
    parent->addChild(child, 3, 42);
    EXPECT_EQ(child->getTag(), 42);
    EXPECT_EQ(child->getLocalZOrder(), 3);
    EXPECT_EQ(child->getParent(), parent);
    EXPECT_EQ(parent->getChildByTag(42), child);
    EXPECT_EQ(parent->getChildByTag(41), nullptr);

    // No frame runs in this test, so the pool still holds the child after the parent lets go and
    // its parent pointer can be read.
    parent->removeChildByTag(42);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_EQ(child->getParent(), nullptr);

    engine::LogCapture logs;
    parent->removeChildByTag(42);
    EXPECT_TRUE(logs.contains("no child with tag 42"));
}

TEST_F(EngineNodeTree, AddChild_RefusesSecondParent)
{
    Node* first = Node::create();
    Node* second = Node::create();
    Node* child = Node::create();
    first->addChild(child);
    engine::LogCapture logs;
    // The second parent refuses and logs; the child is not moved over, so both sides stay as they
    // were.
    second->addChild(child);
    EXPECT_EQ(child->getParent(), first);
    EXPECT_EQ(second->getChildrenCount(), 0u);
    EXPECT_TRUE(logs.contains("already has a parent"));
}

TEST_F(EngineNodeTree, RemoveWithCleanup_StopsSubtreeActionsAndSchedules)
{
    engine::Scene* scene = startScene();
    for (const bool cleanup : {true, false}) {
        Node* parent = Node::create();
        Node* child = Node::create();
        parent->addChild(child);
        scene->addChild(parent);
        // 60 units in one second is one unit per frame at 60 fps, which gives the 3.0 expected
        // after three frames on stage.
        child->runAction(engine::MoveBy::create(1.0f, engine::Vec2(60, 0)));
        int calls = 0;
        child->schedule([&calls](float) { ++calls; }, 0.0f, "count");

        // Removal drops the scene's reference and the frames below drain the pool, so without this
        // holder the parent would be gone before it is added again.
        const RefPtr<Node> keep(parent);
        scene->removeChild(parent, cleanup);
        EXPECT_EQ(child->getNumberOfRunningActions(), cleanup ? 0u : 1u);
        EXPECT_EQ(child->isScheduled("count"), !cleanup);
        // Off stage nothing runs either way; back on stage, only what was kept resumes.
        runFrames(3);
        EXPECT_EQ(calls, 0);
        scene->addChild(parent);
        runFrames(3);
        EXPECT_EQ(calls, cleanup ? 0 : 3);
        EXPECT_NEAR(child->getPositionX(), cleanup ? 0.0f : 3.0f, 1e-3f);
        // The callback refers to this pass's calls, so the schedule kept in the second pass has to
        // go before that variable does.
        scene->removeChild(parent, true);
    }
}

TEST_F(EngineNodeTree, StageHooks_RunDownTheTreeOnEnterAndExit)
{
    std::vector<std::string> events;
    engine::Scene* scene = startScene();
    HookNode* parent = HookNode::create("parent", &events);
    parent->addChild(HookNode::create("child", &events));
    // The scene is already running, so adding the parent runs the enter hooks at once, with no
    // frame in between.
    scene->addChild(parent);
    EXPECT_TRUE(parent->isRunning());
    parent->removeFromParentAndCleanup(true);
    EXPECT_EQ(events, (std::vector<std::string>{"child enter", "parent enter", "child exit", "parent exit"}));
}

TEST_F(EngineNodeTree, Opacity_CascadesFromEveryAncestorThatEnablesIt)
{
    Node* parent = Node::create();
    Node* child = Node::create();
    Node* grandchild = Node::create();
    parent->addChild(child);
    child->addChild(grandchild);
    parent->setOpacity(128);
    child->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 255);

    // A cascading node reaches every level below it, through a child that does not cascade.
    parent->setCascadeOpacityEnabled(true);
    // The child's own 128 is scaled by the parent's 128: 128 * 128 / 255 is about 64. The
    // grandchild gets 255 * 128 / 255 = 128, because the child's own opacity does not pass down
    // yet.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 128);
    child->setCascadeOpacityEnabled(true);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 64);
    // The cascade changes the displayed value and leaves the node's own one alone.
    EXPECT_EQ(grandchild->getOpacity(), 255);
    parent->setOpacity(0);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 0);
}

TEST_F(EngineNodeTree, Color_CascadesPerChannelToEveryLevel)
{
    Node* parent = Node::create();
    Node* child = Node::create();
    Node* grandchild = Node::create();
    parent->addChild(child);
    child->addChild(grandchild);
    parent->setColor(engine::Color3B(255, 128, 0));
    child->setColor(engine::Color3B(128, 255, 255));
    EXPECT_EQ(child->getDisplayedColor(), engine::Color3B(128, 255, 255));
    parent->setCascadeColorEnabled(true);
    // Channels are scaled one by one: 128 * 255 / 255, 255 * 128 / 255 and 255 * 0 / 255 give
    // (128, 128, 0). The grandchild is white by default and shows the parent's colour, untouched
    // by the child, which does not cascade.
    EXPECT_EQ(child->getDisplayedColor(), engine::Color3B(128, 128, 0));
    EXPECT_EQ(grandchild->getDisplayedColor(), engine::Color3B(255, 128, 0));
}

TEST_F(EngineNodeTree, BlendFunction_DefaultPremultipliedAndSettable)
{
    Node* node = Node::create();
    EXPECT_EQ(node->getBlendFunc(), engine::BlendFunc::ALPHA_PREMULTIPLIED);
    node->setBlendFunc(engine::BlendFunc::ADDITIVE);
    EXPECT_EQ(node->getBlendFunc().src, engine::BlendFunc::SRC_ALPHA);
    EXPECT_EQ(node->getBlendFunc().dst, engine::BlendFunc::ONE);
}

TEST_F(EngineNodeTree, LastReleaseDestroysNodeAndFreesChildren)
{
    int destroyed = 0;
    // A local class cannot use the test's own variables, hence the pointer. The destructor writes
    // through it unchecked, so it must be set before the last release.
    struct Counted : Node {
        int* counter = nullptr;
        ~Counted() override { ++*counter; }
    };
    Node* parent = Node::create();
    for (int index = 0; index < 3; ++index) {
        auto* child = new Counted();
        child->counter = &destroyed;
        parent->addChild(child);
        // Gives up the reference that came with new, which leaves the parent as the child's sole
        // owner.
        child->release();
    }
    EXPECT_EQ(destroyed, 0);
    director().mainLoop(0.0f);  // drains the pool: the parent's last reference
    EXPECT_EQ(destroyed, 3);
}
