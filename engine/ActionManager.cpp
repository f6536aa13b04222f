#include "engine/ActionManager.h"

#include <algorithm>

#include "engine/Action.h"
#include "engine/Log.h"
#include "engine/Node.h"

namespace engine {

struct ActionManager::Element {
    // Retained while the element has actions; null once it has none.
    Node* target = nullptr;
    // Retained; a removed action leaves a null slot until the entries are swept.
    std::vector<Action*> actions;
    std::size_t liveCount = 0;
    // The target's paused state, kept here so that a frame needs no lookup per node.
    bool isPaused = false;
    // actions[0], or null when there is none: most nodes run one action, and
    // a frame reaches it here without a step through the list.
    Action* firstAction = nullptr;
};

ActionManager::ActionManager() = default;

ActionManager::~ActionManager()
{
    removeAllActions();
}

void ActionManager::addAction(Action* action, Node* target, bool paused)
{
    if (action == nullptr || target == nullptr) {
        logAssertion("ActionManager::addAction: null %s", action == nullptr ? "action" : "target");
        return;
    }
    if (action == steppingAction_) {
        restartAfterStep(action, target, paused);
        return;
    }
    if (isListedOn(action, target)) {
        logAssertion("ActionManager::addAction: %s is already running on this node", action->getDumpName().c_str());
        return;
    }
    setPaused(target, paused);
    list(action, target);
    action->startWithTarget(target);
}

// Run again from inside its own step: the step in progress still holds the
// old run's state, so the action is stopped and started afresh only once the
// step has returned, and steps next on the next frame.
void ActionManager::restartAfterStep(Action* action, Node* target, bool paused)
{
    const BusyScope busy(*this);
    removeAction(action);
    setPaused(target, paused);
    list(action, target);
    restartTarget_ = target;
}

void ActionManager::list(Action* action, Node* target)
{
    std::size_t slot = findElement(target);
    if (slot == kNoElement) {
        slot = elements_.size();
        target->retain();
        target->actionSlot_ = slot;
        elements_.push_back({target, {}, 0, pausedTargets_.count(target) != 0});
    }
    Element& element = elements_[slot];
    action->retain();
    if (element.actions.empty()) {
        element.firstAction = action;
    }
    element.actions.push_back(action);
    ++element.liveCount;
    if (updating_) {
        addedThisUpdate_.insert(action);
    }
}

void ActionManager::setPaused(Node* target, bool paused)
{
    if (paused) {
        pausedTargets_.insert(target);
    } else {
        pausedTargets_.erase(target);
    }
    const std::size_t slot = findElement(target);
    if (slot != kNoElement) {
        elements_[slot].isPaused = paused;
    }
}

void ActionManager::removeAction(Action* action)
{
    if (action == nullptr) {
        return;
    }
    const std::size_t slot = findElement(listedTarget(action));
    if (slot == kNoElement) {
        return;
    }
    const std::vector<Action*>& actions = elements_[slot].actions;
    const auto found = std::find(actions.begin(), actions.end(), action);
    if (found != actions.end()) {
        const BusyScope busy(*this);
        detach(slot, static_cast<std::size_t>(found - actions.begin()));
    }
}

void ActionManager::removeActionByTag(int tag, Node* target)
{
    const std::size_t slot = findElement(target);
    if (slot == kNoElement) {
        return;
    }
    const BusyScope busy(*this);
    const std::vector<Action*>& actions = elements_[slot].actions;
    for (std::size_t index = 0; index < actions.size(); ++index) {
        if (actions[index] != nullptr && actions[index]->getTag() == tag) {
            detach(slot, index);
            break;
        }
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target)
{
    setPaused(target, false);
    const std::size_t slot = findElement(target);
    if (slot == kNoElement) {
        return;
    }
    const BusyScope busy(*this);
    for (std::size_t index = 0; index < elements_[slot].actions.size(); ++index) {
        if (elements_[slot].actions[index] != nullptr) {
            detach(slot, index);
        }
    }
}

void ActionManager::removeAllActions()
{
    std::vector<RefPtr<Node>> targets;
    for (const Element& element : elements_) {
        if (element.target != nullptr) {
            targets.emplace_back(element.target);
        }
    }
    for (const RefPtr<Node>& target : targets) {
        removeAllActionsFromTarget(target.get());
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const
{
    const std::size_t slot = findElement(target);
    if (slot == kNoElement) {
        return nullptr;
    }
    for (Action* action : elements_[slot].actions) {
        if (action != nullptr && action->getTag() == tag) {
            return action;
        }
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const
{
    const std::size_t slot = findElement(target);
    return slot == kNoElement ? 0 : elements_[slot].liveCount;
}

std::vector<std::string> ActionManager::getActionNamesOfTarget(const Node* target) const
{
    std::vector<std::string> names;
    const std::size_t slot = findElement(target);
    if (slot != kNoElement) {
        for (const Action* action : elements_[slot].actions) {
            if (action != nullptr) {
                names.push_back(action->getDumpName());
            }
        }
    }
    return names;
}

void ActionManager::pauseTarget(Node* target)
{
    setPaused(target, true);
}

void ActionManager::resumeTarget(Node* target)
{
    setPaused(target, false);
}

bool ActionManager::isTargetPaused(const Node* target) const
{
    return pausedTargets_.count(target) != 0;
}

// A frame is a chain of loads from each node's entry through its actions to
// the node. Asking early for the first action and the node of an entry a few
// ahead takes two links of that chain out of the wait. Either may be null:
// a prefetch never faults.
inline void ActionManager::prefetchElement(const Element& element)
{
    __builtin_prefetch(element.target);
    __builtin_prefetch(element.firstAction);
}

void ActionManager::update(float dt)
{
    {
        const BusyScope busy(*this);
        updating_ = true;
        const std::size_t count = elements_.size();
        for (std::size_t slot = 0; slot < count; ++slot) {
            if (slot + kPrefetchDistance < count) {
                prefetchElement(elements_[slot + kPrefetchDistance]);
            }
            if (elements_[slot].target != nullptr && !elements_[slot].isPaused) {
                runElement(slot, dt);
            }
        }
        updating_ = false;
        addedThisUpdate_.clear();
    }
    removeEmptyElements();
}

// Where the action is listed: on the node it was started on, or on the node
// it waits to be restarted on.
const Node* ActionManager::listedTarget(const Action* action) const
{
    if (action == steppingAction_ && restartTarget_ != nullptr) {
        return restartTarget_;
    }
    return action->getOriginalTarget();
}

bool ActionManager::isListedOn(const Action* action, const Node* target) const
{
    const std::size_t slot = findElement(target);
    if (slot == kNoElement) {
        return false;
    }
    const std::vector<Action*>& actions = elements_[slot].actions;
    return std::find(actions.begin(), actions.end(), action) != actions.end();
}

// The node's own index is trusted only when the entry there is the node's: a
// node whose entry emptied, or that never had one, may point at another
// node's entry or past the end, and has none.
std::size_t ActionManager::findElement(const Node* target) const
{
    if (target == nullptr) {
        return kNoElement;
    }
    const std::size_t slot = target->actionSlot_;
    return slot < elements_.size() && elements_[slot].target == target ? slot : kNoElement;
}

// Only ever called inside a BusyScope: entries keep their index until the
// outermost operation ends. The entry is settled before anything is released,
// since a release may run code that adds entries and moves them.
void ActionManager::detach(std::size_t slot, std::size_t index)
{
    Element& element = elements_[slot];
    Action* action = element.actions[index];
    element.actions[index] = nullptr;
    if (index == 0) {
        element.firstAction = nullptr;
    }
    hasEmptySlots_ = true;
    Node* emptiedTarget = nullptr;
    if (--element.liveCount == 0) {
        ++emptyElements_;
        emptiedTarget = element.target;
        element.target = nullptr;
    }
    if (action == steppingAction_) {
        // Removed from inside its own step: it is stopped and let go of once
        // the step returns.
        steppingActionRemoved_ = true;
        ++steppingActionReleasesOwed_;
        restartTarget_ = nullptr;
    } else {
        action->stop();
        action->release();
    }
    if (emptiedTarget == nullptr) {
        return;
    }
    if (emptiedTarget == steppingTarget_) {
        ++steppingTargetReleasesOwed_;
    } else {
        emptiedTarget->release();
    }
}

// Inlined into the frame's loop: setting up a call per node cost as much as
// a tenth of the frame.
[[gnu::always_inline]] inline void ActionManager::runElement(std::size_t slot, float dt)
{
    // A callback may take the node off the stage and stop its actions; the
    // step that ran it still works on the node and on the action until it
    // returns. Rather than hold a reference to each per frame, detach owes
    // their releases until then.
    Node* target = elements_[slot].target;
    steppingTarget_ = target;
    // Actions run during the frame go on the end and wait for the next.
    const std::size_t count = elements_[slot].actions.size();
    for (std::size_t index = 0; index < count && !elements_[slot].isPaused; ++index) {
        Action* action = index == 0 ? elements_[slot].firstAction : elements_[slot].actions[index];
        if (action == nullptr || (!addedThisUpdate_.empty() && addedThisUpdate_.count(action) != 0)) {
            continue;
        }
        steppingAction_ = action;
        const bool isDone = action->step(dt);
        steppingAction_ = nullptr;
        if (steppingActionRemoved_) {
            finishRemovedStep(action);
        } else if (isDone && elements_[slot].actions[index] == action) {
            detach(slot, index);
        }
    }
    steppingTarget_ = nullptr;
    for (; steppingTargetReleasesOwed_ > 0; --steppingTargetReleasesOwed_) {
        target->release();
    }
}

void ActionManager::finishRemovedStep(Action* action)
{
    action->stop();
    if (restartTarget_ != nullptr) {
        action->startWithTarget(restartTarget_);
    }
    steppingActionRemoved_ = false;
    restartTarget_ = nullptr;
    for (; steppingActionReleasesOwed_ > 0; --steppingActionReleasesOwed_) {
        action->release();
    }
}

ActionManager::BusyScope::BusyScope(ActionManager& manager) : manager_(manager)
{
    ++manager_.busyDepth_;
}

ActionManager::BusyScope::~BusyScope()
{
    if (--manager_.busyDepth_ == 0) {
        manager_.sweepIfDue();
    }
}

// A frame sweeps what it emptied when it ends. Sweeping after each removal
// between frames would make taking down a scene of n acting nodes cost n
// squared, so there entries wait until half of them are empty.
void ActionManager::sweepIfDue()
{
    if (emptyElements_ * 2 >= elements_.size()) {
        removeEmptyElements();
    }
}

void ActionManager::removeEmptyElements()
{
    if (!hasEmptySlots_) {
        return;
    }
    hasEmptySlots_ = false;
    emptyElements_ = 0;
    const auto isEmpty = [](const Element& element) { return element.target == nullptr; };
    elements_.erase(std::remove_if(elements_.begin(), elements_.end(), isEmpty), elements_.end());
    for (std::size_t slot = 0; slot < elements_.size(); ++slot) {
        Element& element = elements_[slot];
        element.target->actionSlot_ = slot;
        element.actions.erase(std::remove(element.actions.begin(), element.actions.end(), nullptr),
                              element.actions.end());
        element.firstAction = element.actions.empty() ? nullptr : element.actions.front();
    }
}

}  // namespace engine
