/*
 * Delivers touches to registered listeners and remembers who claimed each one. A Began touch is
 * offered to listeners in dispatch order, and those whose onTouchBegan returns true are stored
 * under the touch id; later phases go only to them, until Ended or Cancelled removes the entry.
 * Handlers may change listeners, nodes and touches while they run, so dispatch works on counted
 * copies and checks each listener again just before calling it. The registered_ flag links the two
 * sides: removal clears it, and a dispatch under way then skips that listener.
 */
#include "engine/EventDispatcher.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/Event.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Touch.h"

namespace engine {

// Counted references keep the touch and its claimants alive between phases, even if a listener is
// unregistered meanwhile.
struct EventDispatcher::ActiveTouch {
    RefPtr<Touch> touch;
    // The listeners that claimed the touch, in dispatch order.
    std::vector<RefPtr<EventListenerTouchOneByOne>> claimedBy;
};

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher()
{
    removeAllEventListeners();
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListenerTouchOneByOne* listener, Node* node)
{
    // Checked before registering, so a refused call leaves the listener unregistered and free to
    // be added again.
    if (node == nullptr) {
        logAssertion("EventDispatcher::addEventListenerWithSceneGraphPriority: null node");
        return;
    }
    if (!registerListener(listener)) {
        return;
    }
    listener->associatedNode_ = node;
    // Zero keeps the listener out of both fixed-priority groups; it is then found only by walking
    // the scene.
    listener->fixedPriority_ = 0;
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListenerTouchOneByOne* listener, int fixedPriority)
{
    if (fixedPriority == 0) {
        logAssertion("EventDispatcher::addEventListenerWithFixedPriority: priority 0 belongs to the scene graph");
        return;
    }
    if (!registerListener(listener)) {
        return;
    }
    listener->associatedNode_ = nullptr;
    listener->fixedPriority_ = fixedPriority;
}

bool EventDispatcher::registerListener(EventListenerTouchOneByOne* listener)
{
    if (listener == nullptr) {
        logAssertion("EventDispatcher: null listener");
        return false;
    }
    // Keeps each listener in the list at most once, so a single removal is enough to take it out.
    if (listener->registered_) {
        logAssertion("EventDispatcher: listener already registered");
        return false;
    }
    // Balanced by the release in removeEventListener.
    listener->retain();
    listener->registered_ = true;
    listeners_.push_back(listener);
    return true;
}

void EventDispatcher::removeEventListener(EventListenerTouchOneByOne* listener)
{
    const auto found = std::find(listeners_.begin(), listeners_.end(), listener);
    if (found == listeners_.end()) {
        return;
    }
    listeners_.erase(found);
    // These fields are reset before the release, which may destroy the listener.
    listener->registered_ = false;
    listener->associatedNode_ = nullptr;
    listener->release();
}

void EventDispatcher::removeEventListenersForTarget(const Node* node)
{
    // Collected first because removeEventListener erases from listeners_, which would invalidate a
    // loop running over it.
    std::vector<EventListenerTouchOneByOne*> removed;
    for (EventListenerTouchOneByOne* listener : listeners_) {
        if (listener->associatedNode_ == node) {
            removed.push_back(listener);
        }
    }
    for (EventListenerTouchOneByOne* listener : removed) {
        removeEventListener(listener);
    }
}

void EventDispatcher::removeAllEventListeners()
{
    const std::vector<EventListenerTouchOneByOne*> removed = listeners_;
    for (EventListenerTouchOneByOne* listener : removed) {
        removeEventListener(listener);
    }
    // Touches in progress are forgotten without a cancel callback.
    activeTouches_.clear();
}

void EventDispatcher::dispatchTouch(TouchPhase phase, int touchId, const Vec2& location)
{
    if (phase == TouchPhase::Began) {
        beginTouch(touchId, location);
    } else {
        continueTouch(phase, touchId, location);
    }
}

void EventDispatcher::beginTouch(int touchId, const Vec2& location)
{
    // An id can stand for only one touch at a time, so the earlier claimants are told of the
    // cancel before the new touch is offered.
    if (activeTouches_.count(touchId) != 0) {
        log("EventDispatcher: touch %d began again before it ended; the old one is cancelled", touchId);
        continueTouch(TouchPhase::Cancelled, touchId, activeTouches_[touchId].touch->getLocation());
    }
    ActiveTouch active;
    active.touch = RefPtr<Touch>(new Touch(touchId, location));
    active.touch->release();  // RefPtr holds the only reference
    // Handlers may add or remove listeners and nodes: work on a list that keeps them alive.
    std::vector<RefPtr<EventListenerTouchOneByOne>> candidates;
    // Never read: it only keeps the listeners' nodes alive while the handlers run.
    std::vector<RefPtr<Node>> nodes;
    for (EventListenerTouchOneByOne* listener : listenersInDispatchOrder()) {
        candidates.emplace_back(listener);
        nodes.emplace_back(listener->associatedNode_);
    }
    for (const RefPtr<EventListenerTouchOneByOne>& listener : candidates) {
        // Asked for each listener in turn, because an earlier handler may have removed or disabled
        // it or paused its node.
        if (!isReceiving(listener.get()) || !listener->onTouchBegan) {
            continue;
        }
        Event event(listener->associatedNode_);
        if (listener->onTouchBegan(active.touch.get(), &event)) {
            active.claimedBy.push_back(listener);
            // Swallowing counts only for a listener that claims the touch. If A claims without
            // swallowing and B claims and swallows, C is never asked and claimedBy holds A and B.
            if (listener->isSwallowTouches()) {
                break;
            }
        }
    }
    // An unclaimed touch is not stored, so its later phases find no entry and end at once.
    if (!active.claimedBy.empty()) {
        activeTouches_[touchId] = std::move(active);
    }
}

void EventDispatcher::continueTouch(TouchPhase phase, int touchId, const Vec2& location)
{
    const auto found = activeTouches_.find(touchId);
    if (found == activeTouches_.end()) {
        return;  // nobody claimed it
    }
    // Copied because a handler may erase or replace the map entry during the loop below.
    const ActiveTouch active = found->second;
    if (phase != TouchPhase::Moved) {
        // Erased before the callbacks, so a handler that begins a touch with the same id starts
        // with a free entry.
        activeTouches_.erase(found);
    }
    active.touch->moveTo(location);
    std::vector<RefPtr<Node>> nodes;
    for (const RefPtr<EventListenerTouchOneByOne>& listener : active.claimedBy) {
        nodes.emplace_back(listener->associatedNode_);
    }
    for (const RefPtr<EventListenerTouchOneByOne>& listener : active.claimedBy) {
        // A skipped listener keeps its claim: if its node resumes while the touch is still moving,
        // it receives the later phases.
        if (!isReceiving(listener.get())) {
            continue;
        }
        const EventListenerTouchOneByOne::TouchCallback& callback =
            phase == TouchPhase::Moved   ? listener->onTouchMoved
            : phase == TouchPhase::Ended ? listener->onTouchEnded
                                         : listener->onTouchCancelled;
        if (callback) {
            Event event(listener->associatedNode_);
            // A copy: the handler may replace its own listener's callbacks.
            const EventListenerTouchOneByOne::TouchCallback call = callback;
            call(active.touch.get(), &event);
        }
        // A listener that swallowed at the start is already last in the list; this matters for one
        // that began to swallow after claiming.
        if (listener->isSwallowTouches()) {
            break;
        }
    }
}

bool EventDispatcher::isReceiving(const EventListenerTouchOneByOne* listener)
{
    if (!listener->registered_ || !listener->enabled_) {
        return false;
    }
    const Node* node = listener->associatedNode_;
    // A fixed-priority listener has no node and depends only on its own flags; any other also
    // needs its node on stage and not paused.
    return node == nullptr || (node->isRunning() && !node->isPaused());
}

std::vector<EventListenerTouchOneByOne*> EventDispatcher::listenersInDispatchOrder() const
{
    // Negative priorities go before the scene graph and positive ones after it, each group
    // ascending: 5, -1, -10 and 2 are served as -10, -1, the scene, 2, 5.
    std::vector<EventListenerTouchOneByOne*> fixedBefore;
    std::vector<EventListenerTouchOneByOne*> fixedAfter;
    for (EventListenerTouchOneByOne* listener : listeners_) {
        if (listener->fixedPriority_ < 0) {
            fixedBefore.push_back(listener);
        } else if (listener->fixedPriority_ > 0) {
            fixedAfter.push_back(listener);
        }
    }
    const auto byPriority = [](const EventListenerTouchOneByOne* left, const EventListenerTouchOneByOne* right) {
        return left->fixedPriority_ < right->fixedPriority_;
    };
    // The stable sort keeps listeners of equal priority in the order they were registered.
    std::stable_sort(fixedBefore.begin(), fixedBefore.end(), byPriority);
    std::stable_sort(fixedAfter.begin(), fixedAfter.end(), byPriority);

    std::vector<EventListenerTouchOneByOne*> ordered = fixedBefore;
    // Only nodes under the running scene are walked, so a listener on any other node is not
    // offered new touches.
    if (const Scene* scene = Director::getInstance()->getRunningScene()) {
        appendSceneGraphListeners(scene, ordered);
    }
    ordered.insert(ordered.end(), fixedAfter.begin(), fixedAfter.end());
    return ordered;
}

void EventDispatcher::appendSceneGraphListeners(const Node* node,
                                                std::vector<EventListenerTouchOneByOne*>& frontToBack) const
{
    // The reverse of drawing: children at z >= 0 from the last, the node, then children below z 0.
    const Vector<Node*>& children = node->getChildren();
    // Relies on the children being in ascending z order. With children at z -1, 0 and 2, the order
    // is 2, 0, this node's own listeners, then -1, so what is drawn on top is asked first.
    std::size_t index = children.size();
    for (; index > 0 && children.at(index - 1)->getLocalZOrder() >= 0; --index) {
        appendSceneGraphListeners(children.at(index - 1), frontToBack);
    }
    // Several listeners on one node follow in the order they were registered.
    for (EventListenerTouchOneByOne* listener : listeners_) {
        if (listener->associatedNode_ == node) {
            frontToBack.push_back(listener);
        }
    }
    // Carries on from the index where the first loop stopped, so no child is visited twice or
    // missed.
    for (; index > 0; --index) {
        appendSceneGraphListeners(children.at(index - 1), frontToBack);
    }
}

}  // namespace engine
