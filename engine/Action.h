#pragma once

#include <string>

#include "engine/Ref.h"

namespace engine {

class Node;

// Something that changes a node over time. The action manager starts it on
// its target, steps it each frame with the frame time and stops it when it is
// done or removed. An action cut short leaves the node where it is.
class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    // A fresh copy, not started, handed to the autorelease pool.
    virtual Action* clone() const = 0;
    // The action that undoes this one, or null (with a log line) for kinds
    // that have no reverse.
    virtual Action* reverse() const;

    virtual bool isDone() const = 0;
    virtual void startWithTarget(Node* target);
    virtual void stop();
    // One frame of dt seconds; true once the action has ended, so that the
    // manager needs no second call to ask.
    virtual bool step(float dt) = 0;
    // Progress from 0 (start) to 1 (end).
    virtual void update(float progress);

    Node* getTarget() const { return target_; }
    // The node the action was first started on; kept after stop.
    Node* getOriginalTarget() const { return originalTarget_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    // The kind shown in the scene dump ("MoveTo", "Sequence", ...).
    virtual std::string getDumpName() const = 0;

protected:
    Action() = default;

    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;

private:
    int tag_ = kInvalidTag;
};

// An action that ends, after getDuration() seconds (0 for the instant ones).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float duration) { duration_ = duration; }

    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override;

protected:
    FiniteTimeAction() = default;

    float duration_ = 0.0f;
};

}  // namespace engine
