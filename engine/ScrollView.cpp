/*
 * Moves an inner container vertically behind a fixed window, by touch, by timed scroll or by
 * coasting. The container's y runs from minimumY, where its top is in view, up to 0, where its
 * bottom is. Touch handlers move it directly and gather the distance, from which update derives a
 * speed each frame; the release then starts a bounce back, a coast or nothing. A drag takes
 * precedence over a timed scroll, and that over coasting, while stopMoving clears the last two
 * before a new movement begins.
 */
#include "engine/ScrollView.h"

#include <algorithm>
#include <cmath>

#include <json/value.h>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Log.h"
#include "engine/Touch.h"

namespace engine {

namespace {

// Coasting loses this share of its speed each second and stops below the
// floor speed, in design units per second.
constexpr float kCoastKeptPerSecond = 0.05f;
// Also the least drag speed at release that starts a coast.
constexpr float kCoastStopSpeed = 10.0f;
// Past an edge a drag moves the container half as far, and the release
// brings it back in this time.
constexpr float kOverscrollDragFactor = 0.5f;
constexpr float kBounceBackSeconds = 0.3f;

// Fast at first and slow at the end: t of 0.5 already gives 0.96875, and 1 gives exactly 1.
float easeOutQuintic(float t)
{
    const float rest = t - 1.0f;
    return rest * rest * rest * rest * rest + 1.0f;
}

EventDispatcher& dispatcher()
{
    return *Director::getInstance()->getEventDispatcher();
}

}  // namespace

ScrollView* ScrollView::create()
{
    return createAndInit<ScrollView>();
}

bool ScrollView::init()
{
    if (!Node::init()) {
        return false;
    }
    innerContainer_ = Node::create();
    // The base version is named because this class's addChild would put the container into itself.
    Node::addChild(innerContainer_, 0, kInvalidTag);
    setTouchEnabled(true);
    return true;
}

void ScrollView::setContentSize(const Size& contentSize)
{
    Node::setContentSize(contentSize);
    // Before init has made the container there is only the view's own size to set.
    if (innerContainer_ != nullptr) {
        setInnerContainerSize(innerContainer_->getContentSize());
    }
}

// Keeps the container at least as large as the view, so minimumY is never above 0, which the
// std::clamp calls rely on. Any scroll in progress ends and the view returns to the top, also when
// only the view's size was set.
void ScrollView::setInnerContainerSize(const Size& size)
{
    const Size& view = getContentSize();
    innerContainer_->setContentSize(Size(std::max(size.width, view.width), std::max(size.height, view.height)));
    stopMoving();
    innerContainer_->setPosition(Vec2(0.0f, minimumY()));
}

const Size& ScrollView::getInnerContainerSize() const
{
    return innerContainer_->getContentSize();
}

Vec2 ScrollView::getInnerContainerPosition() const
{
    return innerContainer_->getPosition();
}

void ScrollView::setTouchEnabled(bool enabled)
{
    if (enabled == isTouchEnabled()) {
        return;
    }
    if (!enabled) {
        dispatcher().removeEventListener(touchListener_);
        touchListener_ = nullptr;
        // No end of touch will arrive without the listener, and a drag left open would keep update
        // from running timed scrolls.
        dragging_ = false;
        return;
    }
    touchListener_ = EventListenerTouchOneByOne::create();
    touchListener_->setSwallowTouches(true);
    touchListener_->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
    touchListener_->onTouchMoved = [this](Touch* touch, Event* event) { onTouchMoved(touch, event); };
    touchListener_->onTouchEnded = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
    // A cancelled touch ends the drag like a release, so the container still returns from past an
    // edge.
    touchListener_->onTouchCancelled = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
    dispatcher().addEventListenerWithSceneGraphPriority(touchListener_, this);
}

float ScrollView::minimumY() const
{
    return getContentSize().height - innerContainer_->getContentSize().height;
}

// With a view 400 high and a container of 1000, minimumY is -600: 0 percent gives -600, 25 gives
// -450 and 100 gives 0.
float ScrollView::yForPercent(float percent) const
{
    const float minY = minimumY();
    return minY - minY * percent / 100.0f;
}

float ScrollView::getScrolledPercentVertical() const
{
    const float minY = minimumY();
    // A container as high as the view has nothing to scroll; it counts as fully scrolled, which
    // also avoids dividing by zero.
    if (minY == 0.0f) {
        return 100.0f;
    }
    return (innerContainer_->getPositionY() - minY) / -minY * 100.0f;
}

void ScrollView::setContainerY(float y)
{
    innerContainer_->setPosition(Vec2(innerContainer_->getPositionX(), y));
}

void ScrollView::stopMoving()
{
    autoScrolling_ = false;
    coasting_ = false;
    coastSpeed_ = 0.0f;
}

void ScrollView::jumpToTop()
{
    jumpToPercentVertical(0.0f);
}

void ScrollView::jumpToBottom()
{
    jumpToPercentVertical(100.0f);
}

void ScrollView::jumpToPercentVertical(float percent)
{
    stopMoving();
    setContainerY(yForPercent(percent));
}

void ScrollView::scrollToTop(float seconds, bool attenuated)
{
    scrollToPercentVertical(0.0f, seconds, attenuated);
}

void ScrollView::scrollToBottom(float seconds, bool attenuated)
{
    scrollToPercentVertical(100.0f, seconds, attenuated);
}

void ScrollView::scrollToPercentVertical(float percent, float seconds, bool attenuated)
{
    startAutoScroll(yForPercent(percent), seconds, attenuated);
}

// Only records the movement, starting from the present position; stepAutoScroll carries it out
// from the next update on.
void ScrollView::startAutoScroll(float targetY, float seconds, bool attenuated)
{
    stopMoving();
    autoScrolling_ = true;
    autoStartY_ = innerContainer_->getPositionY();
    autoTargetY_ = targetY;
    autoDuration_ = seconds;
    autoElapsed_ = 0.0f;
    autoAttenuated_ = attenuated;
}

void ScrollView::addChild(Node* child, int localZOrder, int tag)
{
    innerContainer_->addChild(child, localZOrder, tag);
}

void ScrollView::removeChild(Node* child, bool cleanup)
{
    if (child == innerContainer_) {
        logAssertion("ScrollView::removeChild: the inner container stays with its view");
        return;
    }
    // Children added through the view have the container as parent; the rest go to the base class.
    if (child != nullptr && child->getParent() == innerContainer_) {
        innerContainer_->removeChild(child, cleanup);
    } else {
        Node::removeChild(child, cleanup);
    }
}

void ScrollView::removeAllChildrenWithCleanup(bool cleanup)
{
    // Emptying the view itself would remove the container that the other methods rely on.
    innerContainer_->removeAllChildrenWithCleanup(cleanup);
}

void ScrollView::onEnter()
{
    Node::onEnter();
    scheduleUpdate();
}

void ScrollView::update(float dt)
{
    if (dragging_) {
        // Speed comes from the last frame alone: 8 units in 1/60 s give 480 per second. A finger
        // that rests for a frame before lifting brings it to 0, so no coast follows.
        dragSpeed_ = dt > 0.0f ? pendingDrag_ / dt : 0.0f;
        pendingDrag_ = 0.0f;
    } else if (autoScrolling_) {
        stepAutoScroll(dt);
    } else if (coasting_) {
        stepInertia(dt);
    }
}

void ScrollView::stepAutoScroll(float dt)
{
    autoElapsed_ += dt;
    // A duration of zero or less arrives in one step and avoids the division.
    const float t = autoDuration_ <= 0.0f ? 1.0f : std::min(1.0f, autoElapsed_ / autoDuration_);
    const float progress = autoAttenuated_ ? easeOutQuintic(t) : t;
    setContainerY(autoStartY_ + (autoTargetY_ - autoStartY_) * progress);
    if (t >= 1.0f) {
        autoScrolling_ = false;
    }
}

void ScrollView::stepInertia(float dt)
{
    const float minY = minimumY();
    const float y = innerContainer_->getPositionY() + coastSpeed_ * dt;
    const float clamped = std::clamp(y, minY, 0.0f);
    setContainerY(clamped);
    // The power of dt makes the slowdown independent of the frame rate: 600 units per second
    // become 30 after one second, in however many steps.
    coastSpeed_ *= std::pow(kCoastKeptPerSecond, dt);
    // Reaching an edge ends the coast, with no bounce even when bounce is on.
    if (clamped != y || std::fabs(coastSpeed_) < kCoastStopSpeed) {
        coasting_ = false;
        coastSpeed_ = 0.0f;
    }
}

bool ScrollView::isShownWithAncestors() const
{
    for (const Node* node = this; node != nullptr; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

bool ScrollView::hitTest(const Vec2& worldPoint) const
{
    return Rect(Vec2::ZERO, getContentSize()).containsPoint(convertToNodeSpace(worldPoint));
}

bool ScrollView::onTouchBegan(Touch* touch, Event* /*event*/)
{
    if (!enabled_ || !isShownWithAncestors() || !hitTest(touch->getLocation())) {
        return false;
    }
    // Only an accepted touch halts a running scroll or coast. This happens for any direction
    // setting, though only VERTICAL lets the drag move the container.
    stopMoving();
    dragging_ = true;
    pendingDrag_ = 0.0f;
    dragSpeed_ = 0.0f;
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event* /*event*/)
{
    if (!dragging_ || direction_ != Direction::VERTICAL) {
        return;
    }
    const float delta = touch->getDelta().y;
    const float minY = minimumY();
    const float y = innerContainer_->getPositionY();
    float next = y + delta;
    if (bounceEnabled_) {
        if (next < minY || next > 0.0f) {
            // The whole step is halved, not just the part past the edge: from y -10 a delta of 30
            // would reach 20, so the container goes to 5.
            next = y + delta * kOverscrollDragFactor;
        }
    } else {
        next = std::clamp(next, minY, 0.0f);
    }
    setContainerY(next);
    // Records what the container moved, not the finger, so a drag held at an edge builds up no
    // speed.
    pendingDrag_ += next - y;
}

void ScrollView::onTouchEnded(Touch* /*touch*/, Event* /*event*/)
{
    if (!dragging_) {
        return;
    }
    dragging_ = false;
    const float y = innerContainer_->getPositionY();
    const float minY = minimumY();
    if (y < minY || y > 0.0f) {
        startAutoScroll(std::clamp(y, minY, 0.0f), kBounceBackSeconds, true);
    } else if (inertiaEnabled_ && std::fabs(dragSpeed_) >= kCoastStopSpeed) {
        coasting_ = true;
        coastSpeed_ = dragSpeed_;
    }
}

void ScrollView::addDumpFields(Json::Value& fields) const
{
    fields["percentVertical"] = getScrolledPercentVertical();
    fields["touchEnabled"] = isTouchEnabled();
    fields["enabled"] = enabled_;
}

}  // namespace engine
