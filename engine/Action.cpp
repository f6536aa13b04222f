/*
 * Holds the defaults that kinds of action build on: starting records the target, stopping clears
 * it, and reversing logs the kind's name and gives null.
 */
#include "engine/Action.h"

#include "engine/Log.h"

namespace engine {

Action* Action::reverse() const
{
    log("Action::reverse: %s has no reverse", getDumpName().c_str());
    return nullptr;
}

void Action::startWithTarget(Node* target)
{
    target_ = target;
    originalTarget_ = target;
}

void Action::stop()
{
    target_ = nullptr;
}

void Action::update(float /*progress*/)
{
}

FiniteTimeAction* FiniteTimeAction::reverse() const
{
    log("FiniteTimeAction::reverse: %s has no reverse", getDumpName().c_str());
    return nullptr;
}

}  // namespace engine
