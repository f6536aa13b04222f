/*
 * Runs callbacks that remove, free, replace or restart the objects being stepped, then checks
 * counters after a set number of frames. The helper classes report through int pointers to locals
 * of the test body, so a counted object has to die before that body returns, ahead of the
 * fixture's tear-down. Frames last 1/60 s by default, so 0.05 s takes three of them and 0.1 s
 * takes six. A frame also drains the autorelease pool, after which a node lives on only while
 * something else, such as its parent, holds it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Layer.h"
#include "engine/Node.h"

#include "EngineFixture.h"

using engine::CallFunc;
using engine::Node;
using engine::Sequence;

namespace {

// Counts destructions and reads its own fields after removing itself, so
// AddressSanitizer reports any use after the last release.
class SelfRemover : public Node {
public:
    static SelfRemover* create(int* destroyed)
    {
        SelfRemover* node = engine::createAndInit<SelfRemover>();
        // The destructor writes through this pointer, so it has to be set before the node can be
        // released.
        node->destroyed_ = destroyed;
        return node;
    }
    ~SelfRemover() override { ++*destroyed_; }

    void moveStep(float /*dt*/)
    {
        removeFromParentAndCleanup(true);
        // Uses both an inherited field and an own one after the removal, which works only if the
        // caller keeps the node alive until this method returns.
        stepsAfterRemoval_ += getTag() + 1;
    }
    void finish()
    {
        removeFromParentAndCleanup(true);
        stepsAfterRemoval_ += getTag() + 1;
    }

private:
    int* destroyed_ = nullptr;
    int stepsAfterRemoval_ = 0;
};

// A dialog whose close button animation ends by closing the dialog itself.
class Popup : public engine::Layer {
public:
    static Popup* create(int* destroyed)
    {
        Popup* popup = engine::createAndInit<Popup>();
        popup->destroyed_ = destroyed;
        return popup;
    }
    ~Popup() override { ++*destroyed_; }

    // Runs from an action on the popup's own child, so the removal also tears down the button
    // whose action is still in its step.
    void close()
    {
        removeFromParentAndCleanup(true);
        closedCount_ += 1;
    }

private:
    int* destroyed_ = nullptr;
    int closedCount_ = 0;
};

// Owns a node the way the game's animation objects do: it frees itself in
// the finish handler of its own action, taking its node off the stage.
class OneShotAnimation {
public:
    // root_ is a plain pointer: the parent's reference keeps the node alive once the pool drains.
    // The last call captures the finished parameter and not this, because onFinish has already
    // deleted the object when that call runs.
    OneShotAnimation(Node* parent, int* finished) : root_(Node::create()), finished_(finished)
    {
        parent->addChild(root_);
        root_->runAction(Sequence::create(engine::DelayTime::create(0.1f), CallFunc::create([this] { onFinish(); }),
                                          CallFunc::create([finished] { *finished += 10; })));
    }
    ~OneShotAnimation() { root_->removeFromParentAndCleanup(true); }

private:
    void onFinish()
    {
        // Must come before the delete, since finished_ is a member. Nothing after the delete may
        // touch the object, which therefore has to be created with new.
        ++*finished_;
        delete this;
    }

    Node* root_;
    int* finished_;
};

}  // namespace

class EngineCallbackSafety : public EngineFixture {};

TEST_F(EngineCallbackSafety, ScheduledCallbackRemovesItsOwnNode)
{
    int destroyed = 0;
    engine::Scene* scene = startScene();
    SelfRemover* node = SelfRemover::create(&destroyed);
    scene->addChild(node);
    node->schedule(&SelfRemover::moveStep, 0.0f);
    // With the pool's reference gone, removal inside moveStep drops the last one the test knows
    // of. Otherwise the pool would keep the node alive through the callback and hide a use after
    // release.
    engine::AutoreleasePool::getInstance().drain();  // the scene holds the only reference
    runFrames(1);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // Further frames would call into the freed node if its schedule were still registered.
    runFrames(2);
}

TEST_F(EngineCallbackSafety, ActionCallbackRemovesItsOwnNodeMidSequence)
{
    int destroyed = 0;
    int laterCalls = 0;
    engine::Scene* scene = startScene();
    SelfRemover* node = SelfRemover::create(&destroyed);
    scene->addChild(node);
    // The move ends on the third frame, and both calls follow in that same step. The second
    // captures only the counter, as the node has already left the stage by then.
    node->runAction(Sequence::create(engine::MoveBy::create(0.05f, engine::Vec2(3, 0)),
                                     CallFunc::create([node] { node->finish(); }),
                                     CallFunc::create([&laterCalls] { ++laterCalls; })));
    runFrames(3);
    EXPECT_EQ(destroyed, 1);
    // The rest of the sequence runs within the same step, as it always has.
    EXPECT_EQ(laterCalls, 1);
    runFrames(3);
    EXPECT_EQ(laterCalls, 1);
}

TEST_F(EngineCallbackSafety, CallbackRemovesAnotherNodeWhoseActionsRunLaterThatFrame)
{
    int destroyed = 0;
    engine::Scene* scene = startScene();
    Node* first = Node::create();
    SelfRemover* second = SelfRemover::create(&destroyed);
    scene->addChild(first);
    scene->addChild(second);
    // This action is started before the one on second, so the removal happens while second's
    // action is still due in the same frame. That action repeats for ever, so only the removal can
    // end it.
    first->runAction(Sequence::create(engine::DelayTime::create(0.05f),
                                      CallFunc::create([second] { second->removeFromParentAndCleanup(true); })));
    second->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0f, 90)));
    runFrames(5);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
}

TEST_F(EngineCallbackSafety, AnimationObjectDeletedInItsFinishHandler)
{
    int finished = 0;
    engine::Scene* scene = startScene();
    // No pointer is kept because the object deletes itself in onFinish. The delay takes six
    // frames, so ten leave room to spare.
    new OneShotAnimation(scene, &finished);
    runFrames(10);
    // 1 from onFinish plus 10 from the call after it. A result of 1 would mean that the rest of
    // the sequence was lost with the node.
    EXPECT_EQ(finished, 11);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(EngineCallbackSafety, CallbackOwnerClosedByItsOwnCallbackLivesUntilItReturns)
{
    int destroyed = 0;
    engine::Scene* scene = startScene();
    Popup* popup = Popup::create(&destroyed);
    scene->addChild(popup);
    Node* button = Node::create();
    popup->addChild(button);
    // The extra popup argument names the callback's owner, which must outlive the call because
    // close() still writes a field after the removal. The count of 1 below shows that this hold is
    // let go afterwards.
    button->runAction(Sequence::create(engine::ScaleTo::create(0.05f, 1.2f),
                                       CallFunc::create([popup] { popup->close(); }, popup)));
    runFrames(5);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(EngineCallbackSafety, CallbackClearsTheWholeSceneAndItsSchedules)
{
    engine::Scene* scene = startScene();
    engine::Layer* layer = engine::Layer::create();
    scene->addChild(layer);
    int calls = 0;
    for (int index = 0; index < 5; ++index) {
        Node* node = Node::create();
        layer->addChild(node);
        // Whichever node is called first removes the layer and all five nodes, its own included.
        // The other four schedules were due in the same frame and must be skipped, so calls ends
        // at 1 and not 5.
        node->schedule(
            [&calls, scene](float) {
                ++calls;
                scene->removeAllChildrenWithCleanup(true);
            },
            0.0f, "clear");
        node->runAction(engine::RepeatForever::create(engine::MoveBy::create(0.1f, engine::Vec2(1, 1))));
    }
    runFrames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(EngineCallbackSafety, CallbackReplacesTheRunningScene)
{
    int destroyed = 0;
    engine::Scene* first = startScene();
    SelfRemover* marker = SelfRemover::create(&destroyed);
    first->addChild(marker);
    // Only the pool holds this scene until replaceScene gets it, so the callback has to run before
    // the next frame's drain.
    engine::Scene* second = engine::Scene::create();
    marker->runAction(CallFunc::create([second] { engine::Director::getInstance()->replaceScene(second); }));
    runFrames(1);
    EXPECT_EQ(director().getRunningScene(), second);
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(second->isRunning());
}

// An action run again from a callback inside its own step, the way a looping
// effect or an owner's finish handler restarts it, begins afresh on the next
// frame whatever form the restart takes and whatever the action's shape.
TEST_F(EngineCallbackSafety, ActionRestartedFromItsOwnStepRunsAfreshEachTime)
{
    using Restart = std::function<void(Node*, engine::Action*)>;
    const std::vector<std::pair<const char*, Restart>> restarts = {
        {"stop, then run", [](Node* node, engine::Action* self) {
             // The test holds the action by a raw pointer only, so between these two calls it
             // stays alive only if the engine keeps it through its own step.
             node->stopAction(self);
             node->runAction(self);
         }},
        {"stop all, then run", [](Node* node, engine::Action* self) {
             node->stopAllActions();
             node->runAction(self);
         }},
        {"run again", [](Node* node, engine::Action* self) { node->runAction(self); }},
    };
    using Shape = std::function<engine::Action*(engine::FiniteTimeAction* closingCall)>;
    // The shapes differ in what is left to do when the call fires: nothing, a parallel branch, or
    // one more part of no length. All of them last 0.1 s.
    const std::vector<std::pair<const char*, Shape>> shapes = {
        {"sequence ending in the call",
         [](engine::FiniteTimeAction* call) {
             return Sequence::create(engine::MoveBy::create(0.1f, engine::Vec2(10, 0)), call);
         }},
        {"spawn with a delayed call beside the move",
         [](engine::FiniteTimeAction* call) {
             return engine::Spawn::create(engine::MoveBy::create(0.1f, engine::Vec2(10, 0)),
                                          Sequence::create(engine::DelayTime::create(0.1f), call));
         }},
        {"call followed by a move of no time",
         [](engine::FiniteTimeAction* call) {
             return Sequence::create(engine::MoveBy::create(0.1f, engine::Vec2(10, 0)), call,
                                     engine::MoveBy::create(0.0f, engine::Vec2(0, 0)));
         }},
    };
    for (const auto& [shapeName, shape] : shapes) {
        for (const auto& [restartName, restart] : restarts) {
            SCOPED_TRACE(std::string(shapeName) + ", " + restartName);
            // The fixture resets the engine only between tests, so each of the nine combinations
            // clears the stage itself.
            director().reset();
            engine::Scene* scene = startScene();
            Node* node = Node::create();
            scene->addChild(node);
            // Declared before the action is built so that the callback can capture it by
            // reference. It is filled in before a frame can run the callback.
            engine::Action* self = nullptr;
            int rounds = 0;
            // Capped, so that a restart caught in its own step fails here instead of looping for ever.
            // A C++17 lambda cannot capture a structured binding, only a reference bound to it.
            self = shape(CallFunc::create([&, &restart = restart] {
                if (++rounds <= 20) {
                    restart(node, self);
                }
            }));
            node->runAction(self);
            // Ten rounds of six frames: each ends with the node 10 further on.
            runFrames(60);
            EXPECT_EQ(rounds, 10);
            EXPECT_NEAR(node->getPositionX(), 100.0f, 1e-3f);
            // Exactly one: the tenth restart is waiting for its next frame, and running again
            // without a stop has not doubled the action.
            EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
            // The action still running refers to rounds, node and self, so it is stopped before
            // they go out of scope.
            node->stopAllActions();
        }
    }
}

// The restart may hand the action to another node: it leaves the first one
// where it stands and plays whole on the second.
TEST_F(EngineCallbackSafety, ActionMovedToAnotherNodeFromItsOwnStepPlaysThere)
{
    engine::Scene* scene = startScene();
    Node* first = Node::create();
    Node* second = Node::create();
    scene->addChild(first);
    scene->addChild(second);
    engine::Action* self = nullptr;
    int calls = 0;
    self = Sequence::create(engine::MoveBy::create(0.1f, engine::Vec2(10, 0)), CallFunc::create([&] {
                                // Only the first call hands the action over. On second the call
                                // does nothing, and the sequence goes on to its upward move.
                                if (++calls == 1) {
                                    first->stopAction(self);
                                    second->runAction(self);
                                }
                            }),
                            engine::MoveBy::create(0.1f, engine::Vec2(0, 10)));
    first->runAction(self);
    // Six frames on first, then twelve on second, with the rest as margin.
    runFrames(30);
    EXPECT_EQ(calls, 2);
    EXPECT_NEAR(first->getPositionX(), 10.0f, 1e-3f);
    // The upward move comes after the handover, so any height here would mean that the old step
    // went on moving first.
    EXPECT_NEAR(first->getPositionY(), 0.0f, 1e-3f);
    EXPECT_NEAR(second->getPositionX(), 10.0f, 1e-3f);
    EXPECT_NEAR(second->getPositionY(), 10.0f, 1e-3f);
    EXPECT_EQ(first->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(second->getNumberOfRunningActions(), 0u);
}
