#pragma once

#include <cstddef>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/Ref.h"

namespace engine {

class Action;
class Node;

// Runs every action of every node, once per frame, in the order the nodes got
// their first action and, per node, the order the actions were run. It holds a
// reference to each action and to each target while the target has actions,
// so a node removed by its own action's callback lives until the call returns.
class ActionManager : public Ref {
public:
    ActionManager();
    ~ActionManager() override;

    // Starts the action on the target. `paused` sets the target's paused state.
    // An action run from inside its own step (its closing call starting it
    // again, here or on another node) is taken off where it runs and starts
    // afresh once that step returns; otherwise one already running on the
    // target is refused.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    // Removes the first action of the target with the tag.
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();

    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    // The dump names of the target's actions, in run order.
    std::vector<std::string> getActionNamesOfTarget(const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    // One frame of dt seconds. Actions run during the frame start on the next.
    void update(float dt);

private:
    struct Element;
    // Marks an operation in progress; the outermost one sweeps emptied
    // entries when it ends, so that none is freed while another holds it.
    class BusyScope {
    public:
        explicit BusyScope(ActionManager& manager);
        ~BusyScope();
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;

    private:
        ActionManager& manager_;
    };

    static constexpr std::size_t kNoElement = static_cast<std::size_t>(-1);
    // How many entries ahead of the one stepping the frame asks for memory.
    static constexpr std::size_t kPrefetchDistance = 2;

    void restartAfterStep(Action* action, Node* target, bool paused);
    void list(Action* action, Node* target);
    void setPaused(Node* target, bool paused);
    const Node* listedTarget(const Action* action) const;
    bool isListedOn(const Action* action, const Node* target) const;
    // The target's entry, or kNoElement.
    std::size_t findElement(const Node* target) const;
    void detach(std::size_t slot, std::size_t index);
    void runElement(std::size_t slot, float dt);
    static void prefetchElement(const Element& element);
    void finishRemovedStep(Action* action);
    void sweepIfDue();
    void removeEmptyElements();

    // One entry per node with actions, side by side so that a frame walks
    // them in one pass; each node keeps the index of its own. A step may add
    // entries and so move them all: entries are reached by index, never held
    // across a step or a release.
    std::vector<Element> elements_;
    std::unordered_set<const Node*> pausedTargets_;
    std::unordered_set<const Action*> addedThisUpdate_;
    // The action in its step, and what its own callbacks did to it: removed
    // (stopped once the step returns), then perhaps run again on a node
    // (started afresh there once the step returns). Both are cleared when
    // the removed step is finished, so a step need not clear them first.
    const Action* steppingAction_ = nullptr;
    bool steppingActionRemoved_ = false;
    Node* restartTarget_ = nullptr;
    // The node whose actions step, and the releases of it and of the stepping
    // action that their removal during the step put off until it returns.
    Node* steppingTarget_ = nullptr;
    int steppingTargetReleasesOwed_ = 0;
    int steppingActionReleasesOwed_ = 0;
    bool updating_ = false;
    int busyDepth_ = 0;
    bool hasEmptySlots_ = false;
    std::size_t emptyElements_ = 0;
};

}  // namespace engine
