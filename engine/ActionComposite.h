#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "engine/ActionInterval.h"
#include "engine/Ref.h"
#include "engine/Vector.h"

namespace engine {

// Runs its actions one after the other; its duration is their sum. Actions
// whose time is reached in one frame all run in that frame, in order.
class Sequence : public ActionInterval {
public:
    // The actions up to the first null: create(a, b, c) or create(a, b, nullptr).
    template <class... Actions>
    static Sequence* create(Actions... actions)
    {
        return createWithList({static_cast<FiniteTimeAction*>(actions)...});
    }
    static Sequence* create(const Vector<FiniteTimeAction*>& actions);
    static Sequence* createWithList(std::initializer_list<FiniteTimeAction*> actions);
    bool init(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;
    Sequence* clone() const override;
    Sequence* reverse() const override;
    std::string getDumpName() const override { return "Sequence"; }

private:
    // When a part starts and ends, from the sequence's start, and its length.
    struct Timing {
        double start;
        double end;
        double length;
    };
    struct Part {
        RefPtr<FiniteTimeAction> action;
        Timing timing;
    };
    // Whether the part is still under way at this time of the sequence.
    static bool runsAt(const Timing& timing, double time, bool toTheEnd);
    static float progressWithin(const Timing& timing, double time);
    // Starts the parts that begin by this time and ends those it passes.
    void moveOn(double time, bool toTheEnd);

    std::vector<Part> parts_;
    std::size_t current_ = 0;
    // The current part once it has started, else null, and a copy of its
    // timing: a frame that goes on with it reads nothing outside the sequence.
    FiniteTimeAction* running_ = nullptr;
    Timing runningTiming_{};
};

// Runs its actions side by side, all starting together; its duration is the longest.
class Spawn : public ActionInterval {
public:
    template <class... Actions>
    static Spawn* create(Actions... actions)
    {
        return createWithList({static_cast<FiniteTimeAction*>(actions)...});
    }
    static Spawn* create(const Vector<FiniteTimeAction*>& actions);
    static Spawn* createWithList(std::initializer_list<FiniteTimeAction*> actions);
    bool init(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;
    Spawn* clone() const override;
    Spawn* reverse() const override;
    std::string getDumpName() const override { return "Spawn"; }

private:
    struct Part {
        RefPtr<FiniteTimeAction> action;
        bool isFinished;
    };
    // The first parts are also kept in the spawn itself, so that a frame in
    // which all go on together reaches them without a step through the list.
    static constexpr std::size_t kPartsAtHand = 2;

    // True when every part is as long as the spawn, none has ended and this
    // frame is not the last: each part then takes the spawn's own progress.
    bool allGoOnTogether(float progress) const;
    void updateEachPart(float progress);

    std::vector<Part> parts_;
    FiniteTimeAction* partsAtHand_[kPartsAtHand] = {};
    // The one length of all the parts, or -1 when they differ.
    float sharedLength_ = -1.0f;
    bool hasFinishedPart_ = false;
};

// Runs an action a number of times, each time afresh from where the node is.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    bool init(FiniteTimeAction* action, unsigned times);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;
    Repeat* clone() const override;
    Repeat* reverse() const override;
    std::string getDumpName() const override { return "Repeat"; }
    FiniteTimeAction* getInnerAction() const { return inner_.get(); }

private:
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_ = 0;
    unsigned completed_ = 0;
};

// Runs an action again and again until it is stopped; time left over at the
// end of one round goes into the next.
class RepeatForever : public Action {
public:
    static RepeatForever* create(ActionInterval* action);
    bool init(ActionInterval* action);

    bool isDone() const override { return false; }
    void startWithTarget(Node* target) override;
    void stop() override;
    bool step(float dt) override;
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    std::string getDumpName() const override { return "RepeatForever"; }
    ActionInterval* getInnerAction() const { return inner_.get(); }

private:
    RefPtr<ActionInterval> inner_;
};

}  // namespace engine
