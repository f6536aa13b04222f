/*
 * Checks how touches reach listeners: order, claiming, swallowing, pausing, and removal while a
 * touch is being handled. The fixture starts a scene, binds recording listeners to nodes and sends
 * touches straight to the dispatcher; handlers append to the shared events list, which is compared
 * with the expected order. A touch is offered to the listeners when it begins, and its moves and
 * end go to those that claimed it. Two layer classes show the usual ways to connect handlers:
 * lambdas that call virtual methods, and member pointers passed to listenToTouches.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Layer.h"
#include "engine/ListenToTouches.h"
#include "engine/Node.h"
#include "engine/Touch.h"

#include "EngineFixture.h"

using engine::EventDispatcher;
using engine::EventListenerTouchOneByOne;
using engine::Node;
using engine::Touch;
using engine::Vec2;
using Phase = engine::EventDispatcher::TouchPhase;

class EngineTouchDispatch : public EngineFixture {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because startScene belongs to the fixture it
        // prepares.
        EngineFixture::SetUp();
        scene_ = startScene();
    }

    // A listener on the node that records "<name> <phase>" and claims when told to.
    EventListenerTouchOneByOne* listen(Node* node, const std::string& name, bool claims, bool swallows)
    {
        EventListenerTouchOneByOne* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallows);
        // Name and claims are captured by value because the handler runs long after listen has
        // returned.
        listener->onTouchBegan = [this, name, claims](Touch*, engine::Event*) {
            events.push_back(name + " began");
            return claims;
        };
        listener->onTouchMoved = [this, name](Touch*, engine::Event*) { events.push_back(name + " moved"); };
        listener->onTouchEnded = [this, name](Touch*, engine::Event*) { events.push_back(name + " ended"); };
        // Bound to the node, so its place in the scene tree decides when the listener is asked,
        // not the order of registration.
        dispatcher().addEventListenerWithSceneGraphPriority(listener, node);
        return listener;
    }

    Node* addNode(Node* parent, int z)
    {
        Node* node = Node::create();
        parent->addChild(node, z);
        return node;
    }

    // One whole touch: it begins at the point, moves by (1, 1) and ends there, so a handler that
    // reads the end location sees the point plus (1, 1).
    void tap(const Vec2& at = Vec2(10, 10))
    {
        dispatcher().dispatchTouch(Phase::Began, 0, at);
        dispatcher().dispatchTouch(Phase::Moved, 0, at + Vec2(1, 1));
        dispatcher().dispatchTouch(Phase::Ended, 0, at + Vec2(1, 1));
    }

    static EventDispatcher& dispatcher() { return *engine::Director::getInstance()->getEventDispatcher(); }

    engine::Scene* scene_ = nullptr;
    std::vector<std::string> events;
};

TEST_F(EngineTouchDispatch, SceneGraphOrder_HigherZLaterSiblingDeeperChildFirst)
{
    Node* back = addNode(scene_, 0);
    Node* front = addNode(scene_, 5);
    Node* sameZLater = addNode(scene_, 0);
    Node* frontChild = addNode(front, 0);
    Node* belowFront = addNode(front, -1);
    listen(back, "back", false, false);
    listen(front, "front", false, false);
    listen(sameZLater, "later", false, false);
    listen(frontChild, "frontChild", false, false);
    listen(belowFront, "belowFront", false, false);
    // Touches go in the reverse of drawing order. Drawn are back, later, belowFront, front,
    // frontChild, so the touch starts at frontChild. Nobody claims or swallows, so all five hear
    // it begin.
    dispatcher().dispatchTouch(Phase::Began, 0, Vec2(1, 1));
    EXPECT_EQ(events,
              (std::vector<std::string>{"frontChild began", "front began", "belowFront began", "later began",
                                        "back began"}));
}

TEST_F(EngineTouchDispatch, SwallowingClaim_HidesTouchFromListenersBehind)
{
    // The front listener claims without swallowing, so the touch goes on to the middle one, which
    // claims and swallows it. The back one would claim too but is not asked, and gets no move or
    // end either.
    listen(addNode(scene_, 0), "back", true, false);
    listen(addNode(scene_, 1), "middle", true, true);
    listen(addNode(scene_, 2), "front", true, false);
    tap();
    EXPECT_EQ(events, (std::vector<std::string>{"front began", "middle began", "front moved", "middle moved",
                                                "front ended", "middle ended"}));
}

TEST_F(EngineTouchDispatch, SwallowingListenerThatDeclines_LetsTouchThrough)
{
    listen(addNode(scene_, 0), "back", true, false);
    // Swallowing takes effect only together with a claim. This listener declines, so the one
    // behind still gets the whole touch.
    listen(addNode(scene_, 1), "front", false, true);
    tap();
    EXPECT_EQ(events, (std::vector<std::string>{"front began", "back began", "back moved", "back ended"}));
}

TEST_F(EngineTouchDispatch, PausedNode_GetsNoTouchesItsChildrenDo)
{
    Node* launcher = addNode(scene_, 0);
    Node* child = addNode(launcher, 0);
    listen(launcher, "launcher", true, false);
    listen(child, "child", true, false);
    // Pausing silences the launcher's own listener and leaves the child's alone, the same split as
    // for schedules.
    launcher->pause();
    tap();
    EXPECT_EQ(events, (std::vector<std::string>{"child began", "child moved", "child ended"}));
    events.clear();
    launcher->resume();
    dispatcher().dispatchTouch(Phase::Began, 0, Vec2(1, 1));
    // After resuming, the launcher's listener is back in its old place, behind its child.
    EXPECT_EQ(events, (std::vector<std::string>{"child began", "launcher began"}));
}

TEST_F(EngineTouchDispatch, DisabledListenerAndOffStageNode_GetNothing)
{
    // Three ways to be left out: a disabled listener, a node that was not added to the scene, and
    // a node taken out with cleanup. All three would claim the touch if they were asked.
    listen(addNode(scene_, 0), "disabled", true, false)->setEnabled(false);
    Node* offStage = Node::create();
    const engine::RefPtr<Node> keep(offStage);
    listen(offStage, "offStage", true, false);
    Node* removed = addNode(scene_, 0);
    listen(removed, "removed", true, false);
    const engine::RefPtr<Node> keepRemoved(removed);
    removed->removeFromParentAndCleanup(true);
    tap();
    EXPECT_TRUE(events.empty());
}

TEST_F(EngineTouchDispatch, FixedPriorities_AroundTheSceneGraph)
{
    listen(addNode(scene_, 0), "graph", false, false);
    // Negative priorities run before the scene graph and positive ones after it, lowest first on
    // both sides. They are registered out of order, so the result shows the sorting.
    for (const int priority : {5, -3, -10, 1}) {
        EventListenerTouchOneByOne* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this, priority](Touch*, engine::Event* event) {
            // A listener with a fixed priority has no node, so there is no current target to hand
            // out.
            EXPECT_EQ(event->getCurrentTarget(), nullptr);
            events.push_back(std::to_string(priority));
            return false;
        };
        dispatcher().addEventListenerWithFixedPriority(listener, priority);
    }
    dispatcher().dispatchTouch(Phase::Began, 0, Vec2(1, 1));
    EXPECT_EQ(events, (std::vector<std::string>{"-10", "-3", "graph began", "1", "5"}));
}

TEST_F(EngineTouchDispatch, MovesAndEnd_GoOnlyToClaimersWithTouchLocations)
{
    Node* node = addNode(scene_, 0);
    std::vector<Vec2> seen;
    EventListenerTouchOneByOne* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch* touch, engine::Event*) {
        seen.push_back(touch->getLocation());
        return true;
    };
    listener->onTouchMoved = [&](Touch* touch, engine::Event*) {
        // The delta is measured from the previous location, (8, 2) - (5, 6) = (3, -4), while the
        // start location stays where the touch began.
        seen.push_back(touch->getDelta());
        EXPECT_EQ(touch->getStartLocation(), Vec2(5, 6));
    };
    listener->onTouchEnded = [&](Touch* touch, engine::Event*) { seen.push_back(touch->getLocation()); };
    dispatcher().addEventListenerWithSceneGraphPriority(listener, node);
    // This one sits behind and still hears the touch begin, because the listener in front claims
    // without swallowing. It declines, so it gets nothing more.
    listen(addNode(scene_, -1), "decliner", false, false);
    dispatcher().dispatchTouch(Phase::Began, 0, Vec2(5, 6));
    dispatcher().dispatchTouch(Phase::Moved, 0, Vec2(8, 2));
    dispatcher().dispatchTouch(Phase::Ended, 0, Vec2(9, 9));
    EXPECT_EQ(seen, (std::vector<Vec2>{Vec2(5, 6), Vec2(3, -4), Vec2(9, 9)}));
    EXPECT_EQ(events, (std::vector<std::string>{"decliner began"}));
}

TEST_F(EngineTouchDispatch, HandlerRemovesItsOwnNodeAndListener)
{
    Node* layer = addNode(scene_, 0);
    EventListenerTouchOneByOne* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [&](Touch*, engine::Event* event) {
        // Takes away the node whose listener is running right now. The target is not used again
        // after this line.
        event->getCurrentTarget()->removeFromParentAndCleanup(true);
        engine::AutoreleasePool::getInstance().drain();  // now only the dispatch keeps the node alive
        events.push_back("removed");
        return true;
    };
    listener->onTouchEnded = [&](Touch*, engine::Event*) { events.push_back("ended after removal"); };
    dispatcher().addEventListenerWithSceneGraphPriority(listener, layer);
    listen(addNode(scene_, -1), "behind", true, false);
    tap();
    // The claim still counts for swallowing, so the listener behind hears nothing, but the end is
    // not delivered to the removed listener.
    EXPECT_EQ(events, (std::vector<std::string>{"removed"}));
    // The listener went with its node; the one behind is what remains.
    EXPECT_EQ(dispatcher().getListenerCount(), 1u);
}

namespace {

// A layer that binds its own listener to its touch handlers and overrides the end.
class GuideLikeLayer : public engine::Layer {
public:
    static GuideLikeLayer* create() { return engine::createAndInit<GuideLikeLayer>(); }
    // Binds the listener while the layer is still off stage; it starts to hear touches once the
    // layer is added to a scene. A failed base init returns early, before anything is registered.
    bool init() override
    {
        if (!engine::Layer::init()) {
            return false;
        }
        EventListenerTouchOneByOne* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(true);
        // Calls the virtual method on this, so an override in a derived class is what runs. No
        // move handler is set, and moves simply pass without a call.
        listener->onTouchBegan = [this](Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); };
        listener->onTouchEnded = [this](Touch* touch, engine::Event* event) { onTouchEnded(touch, event); };
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
        return true;
    }
    bool onTouchBegan(Touch* /*touch*/, engine::Event* /*event*/) override { return true; }
    void onTouchEnded(Touch* touch, engine::Event* /*event*/) override { endedAt = touch->getLocation(); }

    Vec2 endedAt;
};

}  // namespace

TEST_F(EngineTouchDispatch, LayerTouchHandlers_OverriddenEndReceivesTheTouch)
{
    GuideLikeLayer* layer = GuideLikeLayer::create();
    scene_->addChild(layer);
    listen(addNode(scene_, -1), "behind", true, false);
    tap(Vec2(30, 40));
    // The tap begins at (30, 40) and ends one unit further both ways. The listener behind stays
    // silent because the layer claims and swallows.
    EXPECT_EQ(layer->endedAt, Vec2(31, 41));
    EXPECT_TRUE(events.empty());
    engine::Layer* plain = engine::Layer::create();
    // A layer that does not override the handler declines touches by default.
    EXPECT_FALSE(plain->onTouchBegan(nullptr, nullptr));
}

namespace {

// A layer whose handlers have names of its own, as the map screens' do.
class OwnHandlersLayer : public engine::Layer {
public:
    static OwnHandlersLayer* create() { return engine::createAndInit<OwnHandlersLayer>(); }
    // An ordinary member, not an override, so it is reached only through the pointer given to
    // listenToTouches.
    bool onTouchBegin(Touch* touch, engine::Event* /*event*/)
    {
        heard.push_back("begin " + placeOf(touch));
        return true;
    }
    void onTouchEnd(Touch* touch, engine::Event* /*event*/) { heard.push_back("end " + placeOf(touch)); }

    std::vector<std::string> heard;

private:
    static std::string placeOf(const Touch* touch)
    {
        // The cast drops the fraction so that the text is short: (30, 40) becomes "30,40".
        return std::to_string(static_cast<int>(touch->getLocation().x)) + "," +
               std::to_string(static_cast<int>(touch->getLocation().y));
    }
};

}  // namespace

TEST_F(EngineTouchDispatch, ListenToTouches_CallsTheGivenMembersAndSwallowsAsTold)
{
    struct Case {
        engine::SwallowTouches swallow;
        std::vector<std::string> behindHears;
    };
    const std::vector<Case> cases = {
        {engine::SwallowTouches::No, {"behind began", "behind moved", "behind ended"}},
        {engine::SwallowTouches::Yes, {}},
    };
    for (const Case& each : cases) {
        // Both passes share one scene, so the nodes of the previous pass must go, and their
        // listeners with them, before new ones are bound.
        scene_->removeAllChildren();
        events.clear();
        listen(addNode(scene_, 0), "behind", true, false);
        OwnHandlersLayer* layer = OwnHandlersLayer::create();
        scene_->addChild(layer, 1);
        // The members are given in the order began, moved, ended. The empty middle one means that
        // moves are not reported, so heard has two entries for the three phases of the tap.
        EventListenerTouchOneByOne* listener = engine::listenToTouches(
            layer, each.swallow, {&OwnHandlersLayer::onTouchBegin, nullptr, &OwnHandlersLayer::onTouchEnd});
        tap(Vec2(30, 40));
        EXPECT_EQ(layer->heard, (std::vector<std::string>{"begin 30,40", "end 31,41"}));
        EXPECT_EQ(events, each.behindHears);
        // The helper binds the listener to the layer's place in the scene graph, which is why the
        // layer at z 1 is asked before the node at z 0. Its fixed priority stays 0.
        EXPECT_EQ(listener->getAssociatedNode(), layer);
        EXPECT_EQ(listener->getFixedPriority(), 0);
    }
}

TEST_F(EngineTouchDispatch, TouchInNodeSpace_ThroughTheNodesTransform)
{
    Node* node = addNode(scene_, 0);
    node->setPosition(100, 200);
    node->setScale(2.0f);
    Vec2 local;
    EventListenerTouchOneByOne* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch* touch, engine::Event* event) {
        local = event->getCurrentTarget()->convertTouchToNodeSpace(touch);
        return false;
    };
    dispatcher().addEventListenerWithSceneGraphPriority(listener, node);
    dispatcher().dispatchTouch(Phase::Began, 0, Vec2(110, 190));
    // Undoes the position first and then the scale: (110 - 100) / 2 = 5 and (190 - 200) / 2 = -5.
    EXPECT_EQ(local, Vec2(5, -5));
}
