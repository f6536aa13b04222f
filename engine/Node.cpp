/*
 * Implements the scene-graph node: children kept in drawing order, the transforms between node,
 * parent and world space, and the life cycle that ties a node to the scheduler and the action
 * manager. Entering and leaving a running scene spreads down the tree through onEnter and onExit,
 * and applyHeldState passes each change on as a pause or resume of the node's timers and actions.
 * The life-cycle walks use a copy of children_, because an overridden hook may add or remove
 * children meanwhile. visit, which draws, walks the list itself.
 */
#include "engine/Node.h"

#include <cmath>

#include "engine/Action.h"
#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Log.h"
#include "engine/NodeVisitor.h"
#include "engine/Touch.h"

namespace engine {

namespace {

constexpr float kRadiansPerDegree = 3.14159265358979323846f / 180.0f;

// Arrival numbers order siblings of equal z; one counter for the process, so
// the order never depends on addresses.
std::uint64_t nextOrderOfArrival()
{
    static std::uint64_t counter = 0;
    return ++counter;
}

// Strict, so equal z gives false, which makes insertChildInOrder stop behind siblings of the same
// z.
bool drawsBefore(const Node* left, const Node* right)
{
    return left->getLocalZOrder() < right->getLocalZOrder();
}

}  // namespace

Node::Node() = default;

Node::~Node()
{
    // A child that something else still holds can outlive this node and must not keep a pointer to
    // it.
    for (Node* child : children_) {
        child->parent_ = nullptr;
    }
    Director* director = Director::getInstance();
    // These services refer to the node as a target, so whatever they still hold for it has to go
    // before its memory does.
    director->getScheduler()->unscheduleAllForTarget(this);
    director->getActionManager()->removeAllActionsFromTarget(this);
    director->getEventDispatcher()->removeEventListenersForTarget(this);
}

Node* Node::create()
{
    return createAndInit<Node>();
}

bool Node::init()
{
    return true;
}

void Node::addChild(Node* child)
{
    // The null test only protects the read of the z order; the three-argument overload reports the
    // null child.
    addChild(child, child == nullptr ? 0 : child->localZOrder_);
}

void Node::addChild(Node* child, int localZOrder)
{
    addChild(child, localZOrder, child == nullptr ? kInvalidTag : child->tag_);
}

void Node::addChild(Node* child, int localZOrder, int tag)
{
    if (child == nullptr) {
        logAssertion("Node::addChild: null child");
        return;
    }
    // A child is not moved between parents: it has to be removed from the old one first.
    if (child->parent_ != nullptr) {
        logAssertion("Node::addChild: child (tag %d) already has a parent", child->tag_);
        return;
    }
    if (child == this) {
        logAssertion("Node::addChild: a node cannot be its own child");
        return;
    }
    // The z order must be set before the insertion, which sorts by it, and parent_ before onEnter,
    // whose hooks may look up the tree.
    child->tag_ = tag;
    child->localZOrder_ = localZOrder;
    child->orderOfArrival_ = nextOrderOfArrival();
    insertChildInOrder(child);
    child->parent_ = this;
    // The parent's own entry is already under way or over, so a late child receives both entry
    // calls here.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::insertChildInOrder(Node* child)
{
    // After every sibling that draws before it or with the same z: equal z keeps arrival order.
    std::size_t index = children_.size();
    // With siblings at z 0, 0 and 5, a new child of z 0 steps past the 5, stops at the second 0
    // and lands at index 2.
    while (index > 0 && drawsBefore(child, children_.at(index - 1))) {
        --index;
    }
    children_.insert(index, child);
}

Node* Node::getChildByTag(int tag) const
{
    // Looks at direct children only. If several share the tag, the first in drawing order is
    // returned.
    for (Node* child : children_) {
        if (child->tag_ == tag) {
            return child;
        }
    }
    return nullptr;
}

void Node::removeChild(Node* child, bool cleanup)
{
    if (child == nullptr || child->parent_ != this) {
        return;
    }
    detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup)
{
    Node* child = getChildByTag(tag);
    if (child == nullptr) {
        log("Node::removeChildByTag: no child with tag %d", tag);
        return;
    }
    removeChild(child, cleanup);
}

void Node::removeFromParent()
{
    removeFromParentAndCleanup(true);
}

void Node::removeFromParentAndCleanup(bool cleanup)
{
    if (parent_ != nullptr) {
        // Goes through the parent's virtual removeChild, so an override such as the menu's, which
        // drops its selection, takes part.
        parent_->removeChild(this, cleanup);
    }
}

void Node::removeAllChildren()
{
    removeAllChildrenWithCleanup(true);
}

void Node::removeAllChildrenWithCleanup(bool cleanup)
{
    const Vector<Node*> removed = children_;
    for (Node* child : removed) {
        // An exit hook of a child handled earlier may already have taken this one out.
        if (child->parent_ == this) {
            detachChild(child, cleanup);
        }
    }
}

void Node::detachChild(Node* child, bool cleanup)
{
    // Erasing the child from the list may drop its last reference, and the child is still used
    // until the end of this function.
    const RefPtr<Node> keepAlive(child);
    // The exit calls run while parent_ is still set, so the hooks can still reach the tree above
    // them.
    if (running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without cleanup the node keeps its actions and timers, so one that is taken out for a while
    // can go on with them after it is added again.
    if (cleanup) {
        child->cleanup();
    }
    // The hooks above may have removed the child themselves, in which case the list and the
    // pointer are already up to date.
    if (child->parent_ == this) {
        child->parent_ = nullptr;
        children_.eraseObject(child);
    }
}

void Node::reorderChild(Node* child, int localZOrder)
{
    if (child == nullptr || child->parent_ != this) {
        return;
    }
    const RefPtr<Node> keepAlive(child);
    children_.eraseObject(child);
    child->localZOrder_ = localZOrder;
    // The new arrival number goes with the new place: the child lands behind the siblings of equal
    // z, even when its z did not change.
    child->orderOfArrival_ = nextOrderOfArrival();
    insertChildInOrder(child);
}

void Node::setLocalZOrder(int localZOrder)
{
    // Returning here keeps the node's place among siblings of equal z; reorderChild would move it
    // behind them.
    if (localZOrder == localZOrder_) {
        return;
    }
    if (parent_ != nullptr) {
        parent_->reorderChild(this, localZOrder);
    } else {
        localZOrder_ = localZOrder;
    }
}

void Node::setAnchorPoint(const Vec2& anchorPoint)
{
    anchorPoint_ = anchorPoint;
}

Vec2 Node::getAnchorPointInPoints() const
{
    return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
}

void Node::setContentSize(const Size& contentSize)
{
    contentSize_ = contentSize;
}

void Node::setScale(float scale)
{
    setScaleX(scale);
    setScaleY(scale);
}

void Node::setScale(float scaleX, float scaleY)
{
    setScaleX(scaleX);
    setScaleY(scaleY);
}

void Node::setScaleX(float scaleX)
{
    scaleX_ = scaleX;
}

void Node::setScaleY(float scaleY)
{
    scaleY_ = scaleY;
}

float Node::getScale() const
{
    if (scaleX_ != scaleY_) {
        logAssertion("Node::getScale: scale x %f and y %f differ", static_cast<double>(scaleX_),
                     static_cast<double>(scaleY_));
    }
    return scaleX_;
}

void Node::setSkewX(float degrees)
{
    skewX_ = degrees;
}

void Node::setSkewY(float degrees)
{
    skewY_ = degrees;
}

void Node::setVisible(bool visible)
{
    visible_ = visible;
}

void Node::setOpacity(std::uint8_t opacity)
{
    opacity_ = opacity;
}

std::uint8_t Node::getDisplayedOpacity() const
{
    // Every ancestor that cascades fades this node, whatever the nodes between do.
    unsigned displayed = opacity_;
    for (const Node* ancestor = parent_; ancestor != nullptr; ancestor = ancestor->parent_) {
        if (ancestor->cascadeOpacity_) {
            // The division rounds down at each ancestor: an opacity of 200 under one of 128 gives
            // 25600 / 255, which is 100. No factor exceeds 255, so the value never grows and the
            // cast below loses nothing.
            displayed = displayed * ancestor->opacity_ / 255;
        }
    }
    return static_cast<std::uint8_t>(displayed);
}

void Node::setColor(const Color3B& color)
{
    color_ = color;
}

Color3B Node::getDisplayedColor() const
{
    unsigned red = color_.r;
    unsigned green = color_.g;
    unsigned blue = color_.b;
    for (const Node* ancestor = parent_; ancestor != nullptr; ancestor = ancestor->parent_) {
        // Colour has its own cascade flag, so an ancestor can tint its descendants without fading
        // them. A white ancestor multiplies by 255 / 255 and changes nothing.
        if (ancestor->cascadeColor_) {
            red = red * ancestor->color_.r / 255;
            green = green * ancestor->color_.g / 255;
            blue = blue * ancestor->color_.b / 255;
        }
    }
    return {static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green), static_cast<std::uint8_t>(blue)};
}

// Translate to the position, turn clockwise, scale, skew, and move the anchor
// to the origin, multiplied out (it runs for every node every frame).
AffineTransform Node::getNodeToParentTransform() const
{
    const Vec2 anchor = getAnchorPointInPoints();
    Vec2 origin = position_;
    if (ignoreAnchorPointForPosition_) {
        // position_ then places the lower-left corner instead of the anchor. With size 100 by 40,
        // anchor (0.5, 0.5) and position (10, 10), the origin becomes (60, 30), and taking the
        // anchor off again below puts the unscaled, unturned corner at (10, 10).
        origin += anchor;
    }
    float shownScaleX = scaleX_;
    if (cameraAngleZ_ != 0.0f) {
        // Narrows the node along its own x axis only: 60 degrees halves the width, and just past
        // 90 the cosine turns negative and mirrors the node.
        shownScaleX *= std::cos(cameraAngleZ_ * kRadiansPerDegree);
    }
    float cosine = 1.0f;
    float sine = 0.0f;
    if (rotation_ != 0.0f) {
        cosine = std::cos(rotation_ * kRadiansPerDegree);
        sine = std::sin(rotation_ * kRadiansPerDegree);
    }
    // a and b say where the x axis lands, c and d where the y axis does. At 90 degrees and scale
    // 1, (1, 0) goes to (0, -1), a clockwise quarter turn with y pointing up.
    AffineTransform transform{cosine * shownScaleX, -sine * shownScaleX, sine * scaleY_, cosine * scaleY_, 0.0f, 0.0f};
    if (skewX_ != 0.0f || skewY_ != 0.0f) {
        const float tanX = std::tan(skewX_ * kRadiansPerDegree);
        const float tanY = std::tan(skewY_ * kRadiansPerDegree);
        // Skew acts on the local point before scale and rotation: a skewX of 45 degrees first
        // moves (0, 10) to (10, 10). The braces build the new value from the old fields before it
        // is assigned.
        transform = {transform.a + transform.c * tanY, transform.b + transform.d * tanY,
                     transform.a * tanX + transform.c, transform.b * tanX + transform.d, 0.0f, 0.0f};
    }
    // Chosen so that the anchor lands exactly on origin, which makes the node turn, scale and skew
    // about its anchor.
    transform.tx = origin.x - (transform.a * anchor.x + transform.c * anchor.y);
    transform.ty = origin.y - (transform.b * anchor.x + transform.d * anchor.y);
    return transform;
}

AffineTransform Node::getParentToNodeTransform() const
{
    return getNodeToParentTransform().getInverse();
}

AffineTransform Node::getNodeToWorldTransform() const
{
    AffineTransform transform = getNodeToParentTransform();
    for (const Node* ancestor = parent_; ancestor != nullptr; ancestor = ancestor->parent_) {
        // The ancestor goes on the left because the node's own transform must reach the point
        // first. The chain is worked out anew on each call, at a cost that grows with the depth.
        transform = ancestor->getNodeToParentTransform() * transform;
    }
    return transform;
}

AffineTransform Node::getWorldToNodeTransform() const
{
    return getNodeToWorldTransform().getInverse();
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const
{
    return getNodeToWorldTransform().applyToPoint(nodePoint);
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const
{
    return getWorldToNodeTransform().applyToPoint(worldPoint);
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const
{
    // nodePoint is measured from the anchor. With size 100 by 40 and anchor (0.5, 0.5), (0, 0)
    // stands for the local point (50, 20).
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const
{
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const
{
    return convertToNodeSpace(touch->getLocation());
}

Rect Node::getBoundingBox() const
{
    // The result is in the parent's space and covers this node's content size only, not children
    // that reach beyond it.
    return getNodeToParentTransform().applyToRect(Rect(Vec2::ZERO, contentSize_));
}

void Node::onEnter()
{
    // Set before the walk, so a child that a hook adds meanwhile is entered by addChild, although
    // the copy below does not contain it.
    running_ = true;
    applyHeldState();
    const Vector<Node*> children = children_;
    for (Node* child : children) {
        // A sibling's onEnter may have removed this child, or removed and added it back, and then
        // addChild has already entered it.
        if (child->parent_ == this && !child->running_) {
            child->onEnter();
        }
    }
}

void Node::onEnterTransitionDidFinish()
{
    const Vector<Node*> children = children_;
    for (Node* child : children) {
        if (child->parent_ == this) {
            child->onEnterTransitionDidFinish();
        }
    }
}

void Node::onExitTransitionDidStart()
{
    const Vector<Node*> children = children_;
    for (Node* child : children) {
        if (child->parent_ == this) {
            child->onExitTransitionDidStart();
        }
    }
}

void Node::onExit()
{
    running_ = false;
    applyHeldState();
    const Vector<Node*> children = children_;
    for (Node* child : children) {
        if (child->parent_ == this && child->running_) {
            child->onExit();
        }
    }
}

void Node::cleanup()
{
    stopAllActions();
    unscheduleAllCallbacks();
    const Vector<Node*> children = children_;
    for (Node* child : children) {
        child->cleanup();
    }
}

void Node::pause()
{
    paused_ = true;
    applyHeldState();
}

void Node::resume()
{
    paused_ = false;
    applyHeldState();
}

// The scheduler and the action manager are each told about the pause, so both must be updated
// together. isHeld decides the direction, not the caller, which is why this runs after running_ or
// paused_ has changed.
void Node::applyHeldState()
{
    Director* director = Director::getInstance();
    if (isHeld()) {
        director->getScheduler()->pauseTarget(this);
        director->getActionManager()->pauseTarget(this);
    } else {
        director->getScheduler()->resumeTarget(this);
        director->getActionManager()->resumeTarget(this);
    }
}

Action* Node::runAction(Action* action)
{
    if (action == nullptr) {
        logAssertion("Node::runAction: null action (tag %d node)", tag_);
        return nullptr;
    }
    // An action given to a held node starts out paused and waits until applyHeldState resumes the
    // target.
    Director::getInstance()->getActionManager()->addAction(action, this, isHeld());
    return action;
}

void Node::stopAction(Action* action)
{
    Director::getInstance()->getActionManager()->removeAction(action);
}

void Node::stopActionByTag(int tag)
{
    Director::getInstance()->getActionManager()->removeActionByTag(tag, this);
}

void Node::stopAllActions()
{
    ActionManager* manager = Director::getInstance()->getActionManager();
    manager->removeAllActionsFromTarget(this);
    // Marks a held node as paused again after the removal, so the manager's record for it still
    // agrees with the node's state.
    if (isHeld()) {
        manager->pauseTarget(this);
    }
}

Action* Node::getActionByTag(int tag) const
{
    return Director::getInstance()->getActionManager()->getActionByTag(tag, this);
}

std::size_t Node::getNumberOfRunningActions() const
{
    return Director::getInstance()->getActionManager()->getNumberOfRunningActionsInTarget(this);
}

void Node::update(float /*dt*/)
{
}

void Node::scheduleUpdate()
{
    scheduleUpdateWithPriority(0);
}

void Node::scheduleUpdateWithPriority(int priority)
{
    Director::getInstance()->getScheduler()->scheduleUpdate(this, priority, isHeld());
}

void Node::unscheduleUpdate()
{
    Director::getInstance()->getScheduler()->unscheduleUpdate(this);
}

void Node::scheduleSelector(ScheduleSelector selector, float interval, unsigned repeat, float delay)
{
    Director::getInstance()->getScheduler()->schedule(selector, this, interval, repeat, delay, isHeld());
}

void Node::unscheduleSelector(ScheduleSelector selector)
{
    Director::getInstance()->getScheduler()->unschedule(selector, this);
}

bool Node::isSelectorScheduled(ScheduleSelector selector) const
{
    return Director::getInstance()->getScheduler()->isScheduled(selector, this);
}

void Node::schedule(const ScheduleCallback& callback, float interval, unsigned repeat, float delay,
                    const std::string& key)
{
    Director::getInstance()->getScheduler()->schedule(callback, this, interval, repeat, delay, isHeld(), key);
}

void Node::schedule(const ScheduleCallback& callback, float interval, const std::string& key)
{
    schedule(callback, interval, kRepeatForever, 0.0f, key);
}

void Node::scheduleOnce(const ScheduleCallback& callback, float delay, const std::string& key)
{
    // A repeat count of 0 asks for no runs after the first, so the callback fires once, after the
    // delay.
    schedule(callback, 0.0f, 0, delay, key);
}

void Node::unschedule(const std::string& key)
{
    Director::getInstance()->getScheduler()->unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const
{
    return Director::getInstance()->getScheduler()->isScheduled(key, this);
}

void Node::unscheduleAllCallbacks()
{
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    scheduler->unscheduleAllForTarget(this);
    if (isHeld()) {
        scheduler->pauseTarget(this);
    }
}

void Node::visit(NodeVisitor& visitor, const AffineTransform& parentToWorld)
{
    // Returning before the children are reached hides the whole subtree, whatever their own flags
    // say.
    if (!visible_) {
        return;
    }
    const AffineTransform nodeToWorld = parentToWorld * getNodeToParentTransform();
    // Asked once, so the begin and end calls stay paired.
    const bool clips = clipsChildren();
    if (clips) {
        visitor.beginClipping(*this, nodeToWorld);
    }
    // Children below z 0 draw before their parent, the others after it. A
    // visitor only looks: the tree does not change while it is visited.
    auto child = children_.begin();
    // Relies on the children being sorted by z. With z -2, -1, 0 and 3, this loop draws two, then
    // the node itself is drawn, and the second loop carries on from the same iterator with the
    // other two.
    for (; child != children_.end() && (*child)->localZOrder_ < 0; ++child) {
        (*child)->visit(visitor, nodeToWorld);
    }
    visitor.visitNode(*this, nodeToWorld);
    for (; child != children_.end(); ++child) {
        (*child)->visit(visitor, nodeToWorld);
    }
    if (clips) {
        visitor.endClipping(*this);
    }
}

void Node::addDumpFields(Json::Value& /*fields*/) const
{
}

}  // namespace engine
