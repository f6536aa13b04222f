#pragma once

#include "engine/Node.h"

namespace engine {

class Event;
class EventListenerTouchOneByOne;
class Touch;

// A vertical scroll view: a window of its content size onto an inner
// container that is at least as large; children added to the view go into
// the container. A drag moves the container (clamped to its edges unless
// bounce is on); with inertia it coasts on after release. Scrolled
// percentages run from 0 (the container's top in view) to 100 (its bottom).
//
// Touch enabled and enabled are separate switches: a view whose touch is on
// has its own listener (swallowing, by scene-graph priority), and a disabled
// view or one hidden with an ancestor ignores touches; the listener is made
// anew each time touch is switched on, so a subclass that wants it not to
// swallow sets that after the base's setTouchEnabled.
class ScrollView : public Node {
public:
    enum class Direction { NONE, VERTICAL };

    static ScrollView* create();
    bool init() override;

    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }
    void setInertiaScrollEnabled(bool enabled) { inertiaEnabled_ = enabled; }
    bool isInertiaScrollEnabled() const { return inertiaEnabled_; }
    void setBounceEnabled(bool enabled) { bounceEnabled_ = enabled; }
    bool isBounceEnabled() const { return bounceEnabled_; }

    // The view's size; the container grows to cover it, top edges aligned.
    void setContentSize(const Size& contentSize) override;
    // Never below the view's size; the container's top edge goes to the view's top.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    Node* getInnerContainer() const { return innerContainer_; }
    Vec2 getInnerContainerPosition() const;

    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchListener_ != nullptr; }
    // Null while touch is off.
    EventListenerTouchOneByOne* getTouchListener() const { return touchListener_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    void jumpToTop();
    void jumpToBottom();
    void jumpToPercentVertical(float percent);
    // Attenuated scrolls slow down towards the end (a quintic ease-out).
    void scrollToTop(float seconds, bool attenuated);
    void scrollToBottom(float seconds, bool attenuated);
    void scrollToPercentVertical(float percent, float seconds, bool attenuated);
    float getScrolledPercentVertical() const;
    bool isAutoScrolling() const { return autoScrolling_; }

    // Children belong to the inner container.
    using Node::addChild;
    void addChild(Node* child, int localZOrder, int tag) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    void onEnter() override;
    void update(float dt) override;

    bool clipsChildren() const override { return true; }

    std::string getDumpKind() const override { return "scroll view"; }
    void addDumpFields(Json::Value& fields) const override;

    ScrollView() = default;

protected:
    // The node takes its listener off the dispatcher.
    ~ScrollView() override = default;

private:
    bool onTouchBegan(Touch* touch, Event* event);
    void onTouchMoved(Touch* touch, Event* event);
    void onTouchEnded(Touch* touch, Event* event);

    // The container's lowest y: its top edge at the view's top.
    float minimumY() const;
    float yForPercent(float percent) const;
    void setContainerY(float y);
    void stopMoving();
    void startAutoScroll(float targetY, float seconds, bool attenuated);
    void stepAutoScroll(float dt);
    void stepInertia(float dt);
    bool isShownWithAncestors() const;
    bool hitTest(const Vec2& worldPoint) const;

    Node* innerContainer_ = nullptr;
    EventListenerTouchOneByOne* touchListener_ = nullptr;
    Direction direction_ = Direction::VERTICAL;
    bool inertiaEnabled_ = true;
    bool bounceEnabled_ = false;
    bool enabled_ = true;

    bool dragging_ = false;
    // Drag distance since the last frame, and the speed it gave (units per second).
    float pendingDrag_ = 0.0f;
    float dragSpeed_ = 0.0f;
    bool coasting_ = false;
    float coastSpeed_ = 0.0f;

    bool autoScrolling_ = false;
    float autoStartY_ = 0.0f;
    float autoTargetY_ = 0.0f;
    float autoDuration_ = 0.0f;
    float autoElapsed_ = 0.0f;
    bool autoAttenuated_ = false;
};

}  // namespace engine
