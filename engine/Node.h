#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <json/value.h>

#include "engine/AffineTransform.h"
#include "engine/BlendFunc.h"
#include "engine/Color.h"
#include "engine/Rect.h"
#include "engine/Ref.h"
#include "engine/Scheduler.h"
#include "engine/Size.h"
#include "engine/Vec2.h"
#include "engine/Vector.h"

namespace engine {

class Action;
class NodeVisitor;
class Touch;

// The base of everything on stage: a tree of reference-counted nodes, each
// owned by its parent, with its own place, look, schedules and actions.
class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    static Node* create();
    virtual bool init();

    // Tree. A child is retained by its parent. Children are kept in drawing
    // order: by z, and in order of arrival within one z.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    // The first child with the tag, or null.
    Node* getChildByTag(int tag) const;
    const Vector<Node*>& getChildren() const { return children_; }
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    // Clean-up stops the actions and schedules of the removed subtree.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeFromParent();
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    virtual void reorderChild(Node* child, int localZOrder);
    virtual void setLocalZOrder(int localZOrder);
    int getLocalZOrder() const { return localZOrder_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

    // Placement, in the parent's space. Inline and final: actions set it on
    // every acting node each frame.
    void setPosition(const Vec2& position) { position_ = position; }
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    // (0, 0) is the lower-left corner of the content, (1, 1) the upper-right.
    virtual void setAnchorPoint(const Vec2& anchorPoint);
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    Vec2 getAnchorPointInPoints() const;
    virtual void setContentSize(const Size& contentSize);
    const Size& getContentSize() const { return contentSize_; }
    // With this on, the position places the lower-left corner while scale and
    // rotation still pivot on the anchor (layers and scenes).
    void setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchorPointForPosition_ = ignore; }
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorPointForPosition_; }
    virtual void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    // The uniform scale; logs when x and y differ and returns x.
    float getScale() const;
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Degrees, clockwise.
    void setRotation(float degrees) { rotation_ = degrees; }
    float getRotation() const { return rotation_; }
    virtual void setSkewX(float degrees);
    virtual void setSkewY(float degrees);
    float getSkewX() const { return skewX_; }
    float getSkewY() const { return skewY_; }
    // The turn about the vertical axis of a card flip, in degrees: headless it
    // shows as the x scale times the cosine of the angle.
    void setCameraAngleZ(float degrees) { cameraAngleZ_ = degrees; }
    float getCameraAngleZ() const { return cameraAngleZ_; }

    // Look.
    virtual void setVisible(bool visible);
    bool isVisible() const { return visible_; }
    virtual void setOpacity(std::uint8_t opacity);
    std::uint8_t getOpacity() const { return opacity_; }
    // The opacity after every ancestor that cascades its own: a cascading
    // node reaches all levels below it, through nodes that do not cascade.
    std::uint8_t getDisplayedOpacity() const;
    void setCascadeOpacityEnabled(bool enabled) { cascadeOpacity_ = enabled; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return color_; }
    // The colour after every cascading ancestor, channel by channel.
    Color3B getDisplayedColor() const;
    void setCascadeColorEnabled(bool enabled) { cascadeColor_ = enabled; }
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    virtual void setBlendFunc(const BlendFunc& blendFunc) { blendFunc_ = blendFunc; }
    const BlendFunc& getBlendFunc() const { return blendFunc_; }

    // Spaces. Node space has its origin at the content's lower-left corner.
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    // The same, measured from the anchor point instead of the corner.
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    // The content rectangle in the parent's space, through scale, rotation and skew.
    Rect getBoundingBox() const;

    // Stage. The base versions must be called by overrides.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    bool isRunning() const { return running_; }
    // Stops this subtree's actions and schedules (a removed node's last rites).
    virtual void cleanup();

    // This node's own schedules, actions and touch listeners stop; its children go on.
    virtual void pause();
    virtual void resume();
    bool isPaused() const { return paused_; }

    // Actions.
    Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActions();
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // Schedules. A node off stage has its schedules held until it enters;
    // use the scheduler directly for a schedule that must run regardless.
    virtual void update(float dt);
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    template <class T>
    void schedule(void (T::*selector)(float), float interval = 0.0f, unsigned repeat = kRepeatForever,
                  float delay = 0.0f)
    {
        scheduleSelector(static_cast<ScheduleSelector>(selector), interval, repeat, delay);
    }
    template <class T>
    void scheduleOnce(void (T::*selector)(float), float delay)
    {
        scheduleSelector(static_cast<ScheduleSelector>(selector), 0.0f, 0, delay);
    }
    template <class T>
    void unschedule(void (T::*selector)(float))
    {
        unscheduleSelector(static_cast<ScheduleSelector>(selector));
    }
    template <class T>
    bool isScheduled(void (T::*selector)(float)) const
    {
        return isSelectorScheduled(static_cast<ScheduleSelector>(selector));
    }
    void schedule(const ScheduleCallback& callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void schedule(const ScheduleCallback& callback, float interval, const std::string& key);
    void scheduleOnce(const ScheduleCallback& callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();

    // The renderer seam: calls the visitor for this node and its visible
    // subtree in drawing order, inside the visitor's clipping brackets for a
    // node that clips what it holds.
    virtual void visit(NodeVisitor& visitor, const AffineTransform& parentToWorld);
    virtual bool clipsChildren() const { return false; }

    // Inspection: the kind shown in the scene dump, and the fields a kind adds.
    virtual std::string getDumpKind() const { return "node"; }
    virtual void addDumpFields(Json::Value& fields) const;

    Node();

protected:
    ~Node() override;

private:
    void scheduleSelector(ScheduleSelector selector, float interval, unsigned repeat, float delay);
    void unscheduleSelector(ScheduleSelector selector);
    bool isSelectorScheduled(ScheduleSelector selector) const;
    void insertChildInOrder(Node* child);
    void detachChild(Node* child, bool cleanup);
    // Schedules, actions and listeners run only while the node is on stage and not paused.
    bool isHeld() const { return paused_ || !running_; }
    void applyHeldState();

    Node* parent_ = nullptr;
    Vector<Node*> children_;
    int localZOrder_ = 0;
    std::uint64_t orderOfArrival_ = 0;
    int tag_ = kInvalidTag;

    Vec2 position_;
    Vec2 anchorPoint_;
    Size contentSize_;
    bool ignoreAnchorPointForPosition_ = false;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    float rotation_ = 0.0f;
    float skewX_ = 0.0f;
    float skewY_ = 0.0f;
    float cameraAngleZ_ = 0.0f;

    bool visible_ = true;
    std::uint8_t opacity_ = 255;
    bool cascadeOpacity_ = false;
    Color3B color_ = Color3B::WHITE;
    bool cascadeColor_ = false;
    BlendFunc blendFunc_ = BlendFunc::ALPHA_PREMULTIPLIED;

    bool running_ = false;
    bool paused_ = false;

    // The index of this node's entry in the action manager, which checks
    // that the entry there is this node's before trusting it.
    friend class ActionManager;
    std::size_t actionSlot_ = 0;
};

}  // namespace engine
