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
    Element* element = findElement(target);
    if (element == nullptr) {
        auto created = std::make_unique<Element>();
        element = created.get();
        target->retain();
        element->target = target;
        element->isPaused = pausedTargets_.count(target) != 0;
        elements_.push_back(std::move(created));
        elementsByTarget_[target] = element;
    }
    action->retain();
    element->actions.push_back(action);
    ++element->liveCount;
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
    if (Element* element = findElement(target)) {
        element->isPaused = paused;
    }
}

void ActionManager::removeAction(Action* action)
{
    if (action == nullptr) {
        return;
    }
    Element* element = findElement(listedTarget(action));
    if (element == nullptr) {
        return;
    }
    const auto found = std::find(element->actions.begin(), element->actions.end(), action);
    if (found != element->actions.end()) {
        const BusyScope busy(*this);
        detach(*element, static_cast<std::size_t>(found - element->actions.begin()));
    }
}

void ActionManager::removeActionByTag(int tag, Node* target)
{
    Element* element = findElement(target);
    if (element == nullptr) {
        return;
    }
    const BusyScope busy(*this);
    for (std::size_t index = 0; index < element->actions.size(); ++index) {
        const Action* action = element->actions[index];
        if (action != nullptr && action->getTag() == tag) {
            detach(*element, index);
            break;
        }
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target)
{
    setPaused(target, false);
    Element* element = findElement(target);
    if (element == nullptr) {
        return;
    }
    const BusyScope busy(*this);
    for (std::size_t index = 0; index < element->actions.size(); ++index) {
        if (element->actions[index] != nullptr) {
            detach(*element, index);
        }
    }
}

void ActionManager::removeAllActions()
{
    std::vector<RefPtr<Node>> targets;
    for (const auto& element : elements_) {
        if (element->target != nullptr) {
            targets.emplace_back(element->target);
        }
    }
    for (const RefPtr<Node>& target : targets) {
        removeAllActionsFromTarget(target.get());
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const
{
    const Element* element = findElement(target);
    if (element == nullptr) {
        return nullptr;
    }
    for (Action* action : element->actions) {
        if (action != nullptr && action->getTag() == tag) {
            return action;
        }
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const
{
    const Element* element = findElement(target);
    return element == nullptr ? 0 : element->liveCount;
}

std::vector<std::string> ActionManager::getActionNamesOfTarget(const Node* target) const
{
    std::vector<std::string> names;
    if (const Element* element = findElement(target)) {
        for (const Action* action : element->actions) {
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

void ActionManager::update(float dt)
{
    {
        const BusyScope busy(*this);
        updating_ = true;
        const std::size_t count = elements_.size();
        for (std::size_t index = 0; index < count; ++index) {
            prefetchElement(index + 1);
            Element& element = *elements_[index];
            if (element.target != nullptr && !element.isPaused) {
                runElement(element, dt);
            }
        }
        updating_ = false;
        addedThisUpdate_.clear();
    }
    removeEmptyElements();
}

// The frame is bound by memory: every node's entry, its action and the
// action's parts lie apart on the heap. Asking for the next node's early lets
// those loads overlap with this node's steps.
void ActionManager::prefetchElement(std::size_t index) const
{
    if (index + 1 < elements_.size()) {
        __builtin_prefetch(elements_[index + 1].get());
    }
    if (index >= elements_.size()) {
        return;
    }
    const Element& element = *elements_[index];
    __builtin_prefetch(element.target);
    if (!element.actions.empty()) {
        __builtin_prefetch(element.actions.front());
    }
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
    const Element* element = findElement(target);
    return element != nullptr && std::find(element->actions.begin(), element->actions.end(), action) !=
                                     element->actions.end();
}

ActionManager::Element* ActionManager::findElement(const Node* target) const
{
    const auto found = elementsByTarget_.find(target);
    return found == elementsByTarget_.end() ? nullptr : found->second;
}

// Only ever called inside a BusyScope: elements and slots stay where they are
// until the outermost operation ends, whatever the releases below set off.
void ActionManager::detach(Element& element, std::size_t index)
{
    Action* action = element.actions[index];
    element.actions[index] = nullptr;
    hasEmptySlots_ = true;
    --element.liveCount;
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
    if (element.liveCount == 0) {
        ++emptyElements_;
        Node* target = element.target;
        elementsByTarget_.erase(target);
        element.target = nullptr;
        if (target == steppingTarget_) {
            ++steppingTargetReleasesOwed_;
        } else {
            target->release();
        }
    }
}

void ActionManager::runElement(Element& element, float dt)
{
    // A callback may take the node off the stage and stop its actions; the
    // step that ran it still works on the node and on the action until it
    // returns. Rather than hold a reference to each per frame, detach owes
    // their releases until then.
    Node* target = element.target;
    steppingTarget_ = target;
    const std::size_t count = element.actions.size();
    for (std::size_t index = 0; index < count && index < element.actions.size() && !element.isPaused; ++index) {
        Action* action = element.actions[index];
        if (action == nullptr || (!addedThisUpdate_.empty() && addedThisUpdate_.count(action) != 0)) {
            continue;
        }
        steppingAction_ = action;
        steppingActionRemoved_ = false;
        restartTarget_ = nullptr;
        const bool isDone = action->step(dt);
        steppingAction_ = nullptr;
        if (steppingActionRemoved_) {
            finishRemovedStep(action);
        } else if (isDone && element.actions[index] == action) {
            detach(element, index);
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
    const auto isEmpty = [](const std::unique_ptr<Element>& element) { return element->target == nullptr; };
    elements_.erase(std::remove_if(elements_.begin(), elements_.end(), isEmpty), elements_.end());
    for (const auto& element : elements_) {
        element->actions.erase(std::remove(element->actions.begin(), element->actions.end(), nullptr),
                               element->actions.end());
    }
}

}  // namespace engine
