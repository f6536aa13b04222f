/*
 * Runs actions that do one thing at once. Both step and update lead to execute, which the done_
 * flag lets through once per start, so an instant behaves the same alone or as a part of a
 * composite. Starting again clears the flag and arms the action for another run.
 */
#include "engine/ActionInstant.h"

#include "engine/Node.h"

namespace engine {

void ActionInstant::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

bool ActionInstant::step(float /*dt*/)
{
    update(1.0f);
    return isDone();
}

// Progress is ignored: any update fires the action, even one below 1.
void ActionInstant::update(float /*progress*/)
{
    if (done_) {
        return;
    }
    // Set before the call, so that an update reaching this action again from inside execute does
    // not run it twice.
    done_ = true;
    execute();
}

ActionInstant* ActionInstant::reverse() const
{
    return clone();
}

Show* Show::create()
{
    return createAndInit<Show>();
}

Show* Show::clone() const
{
    return create();
}

// Unlike the default, which repeats the action, showing and hiding undo each other.
ActionInstant* Show::reverse() const
{
    return Hide::create();
}

void Show::execute()
{
    target_->setVisible(true);
}

Hide* Hide::create()
{
    return createAndInit<Hide>();
}

Hide* Hide::clone() const
{
    return create();
}

ActionInstant* Hide::reverse() const
{
    return Show::create();
}

void Hide::execute()
{
    target_->setVisible(false);
}

RemoveSelf* RemoveSelf::create(bool cleanup)
{
    return createAndInit<RemoveSelf>(cleanup);
}

bool RemoveSelf::init(bool cleanup)
{
    cleanup_ = cleanup;
    return true;
}

RemoveSelf* RemoveSelf::clone() const
{
    return create(cleanup_);
}

void RemoveSelf::execute()
{
    target_->removeFromParentAndCleanup(cleanup_);
}

CallFunc* CallFunc::create(const std::function<void()>& function, Ref* owner)
{
    return createAndInit<CallFunc>(function, owner);
}

bool CallFunc::init(const std::function<void()>& function, Ref* owner)
{
    function_ = function;
    owner_ = owner;
    return true;
}

CallFunc* CallFunc::clone() const
{
    return create(function_, owner_);
}

void CallFunc::execute()
{
    // The function may drop the last other reference to its owner; this one lasts until the
    // function has returned.
    const RefPtr<Ref> keepOwner(owner_);
    if (function_) {
        function_();
    }
}

CallFuncN* CallFuncN::create(const std::function<void(Node*)>& function, Ref* owner)
{
    return createAndInit<CallFuncN>(function, owner);
}

bool CallFuncN::init(const std::function<void(Node*)>& function, Ref* owner)
{
    function_ = function;
    owner_ = owner;
    return true;
}

CallFuncN* CallFuncN::clone() const
{
    return create(function_, owner_);
}

void CallFuncN::execute()
{
    const RefPtr<Ref> keepOwner(owner_);
    if (function_) {
        // The node is read at the time of the call, so a copy started on another node passes that
        // node.
        function_(target_);
    }
}

}  // namespace engine
