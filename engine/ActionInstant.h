#pragma once

#include <functional>

#include "engine/Action.h"

namespace engine {

// An action of no duration: it does its one thing on its first step.
class ActionInstant : public FiniteTimeAction {
public:
    bool isDone() const override { return done_; }
    void startWithTarget(Node* target) override;
    bool step(float dt) override;
    void update(float progress) override;

    ActionInstant* clone() const override = 0;
    // An instant undoes nothing: its reverse does the same again.
    ActionInstant* reverse() const override;

protected:
    virtual void execute() = 0;

private:
    bool done_ = false;
};

class Show : public ActionInstant {
public:
    static Show* create();
    bool init() { return true; }

    Show* clone() const override;
    ActionInstant* reverse() const override;
    std::string getDumpName() const override { return "Show"; }

protected:
    void execute() override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    bool init() { return true; }

    Hide* clone() const override;
    ActionInstant* reverse() const override;
    std::string getDumpName() const override { return "Hide"; }

protected:
    void execute() override;
};

// Takes the node out of its parent, by default with clean-up.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    bool init(bool cleanup);

    RemoveSelf* clone() const override;
    std::string getDumpName() const override { return "RemoveSelf"; }

protected:
    void execute() override;

private:
    bool cleanup_ = true;
};

// A call. The owner, when given, is the object whose member the call runs
// (a popup closing itself): it is kept alive until the call returns.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(const std::function<void()>& function, Ref* owner = nullptr);
    bool init(const std::function<void()>& function, Ref* owner);

    CallFunc* clone() const override;
    std::string getDumpName() const override { return "CallFunc"; }

protected:
    void execute() override;

private:
    std::function<void()> function_;
    Ref* owner_ = nullptr;
};

// A call that is handed the node the action runs on; the owner as for CallFunc.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(const std::function<void(Node*)>& function, Ref* owner = nullptr);
    bool init(const std::function<void(Node*)>& function, Ref* owner);

    CallFuncN* clone() const override;
    std::string getDumpName() const override { return "CallFuncN"; }

protected:
    void execute() override;

private:
    std::function<void(Node*)> function_;
    Ref* owner_ = nullptr;
};

}  // namespace engine
