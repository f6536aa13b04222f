#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/Ref.h"

namespace engine {

using ScheduleCallback = std::function<void(float dt)>;
using ScheduleSelector = void (Ref::*)(float);

// A repeat count that never runs out.
constexpr unsigned kRepeatForever = UINT_MAX - 1;

// Runs per-frame updates and interval callbacks of any reference-counted
// target. Each frame it first runs the per-frame updates by priority (lowest
// first), then the interval callbacks in the order they were scheduled.
// A callback receives the time since its previous call (or since it was
// scheduled). A schedule made during a frame starts counting on the next.
class Scheduler {
public:
    // The priority of the engine's own per-frame work (the actions): before any game update.
    static constexpr int kPrioritySystem = INT_MIN;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // The first call comes one interval (or the delay, when given) after
    // scheduling; then every interval; `repeat` calls after the first (so
    // repeat + 1 in all) unless kRepeatForever. Interval 0 is every frame.
    // Scheduling a callback that is already scheduled updates its timing.
    // `paused` sets the target's paused state.
    void schedule(ScheduleSelector selector, Ref* target, float interval, unsigned repeat, float delay, bool paused);
    void schedule(ScheduleSelector selector, Ref* target, float interval, bool paused);
    void schedule(const ScheduleCallback& callback, Ref* target, float interval, unsigned repeat, float delay,
                  bool paused, const std::string& key);
    void schedule(const ScheduleCallback& callback, Ref* target, float interval, bool paused,
                  const std::string& key);
    // The same for a member function of the target's own class.
    template <class T>
    void schedule(void (T::*selector)(float), T* target, float interval, unsigned repeat, float delay, bool paused)
    {
        schedule(static_cast<ScheduleSelector>(selector), target, interval, repeat, delay, paused);
    }
    template <class T>
    void schedule(void (T::*selector)(float), T* target, float interval, bool paused)
    {
        schedule(static_cast<ScheduleSelector>(selector), target, interval, paused);
    }
    template <class T>
    void unschedule(void (T::*selector)(float), T* target)
    {
        unschedule(static_cast<ScheduleSelector>(selector), target);
    }
    void unschedule(ScheduleSelector selector, Ref* target);
    void unschedule(const std::string& key, Ref* target);
    bool isScheduled(ScheduleSelector selector, const Ref* target) const;
    bool isScheduled(const std::string& key, const Ref* target) const;

    // A per-frame update calling target->update(dt).
    template <class T>
    void scheduleUpdate(T* target, int priority, bool paused)
    {
        scheduleUpdateCallback([target](float dt) { target->update(dt); }, target, priority, paused);
    }
    void scheduleUpdateCallback(const ScheduleCallback& callback, Ref* target, int priority, bool paused);
    void unscheduleUpdate(Ref* target);

    void unscheduleAllForTarget(Ref* target);
    // Every schedule of every target, the engine's own included.
    void unscheduleAll();

    // A paused target keeps its schedules and misses the time it is paused.
    void pauseTarget(Ref* target);
    void resumeTarget(Ref* target);
    bool isTargetPaused(const Ref* target) const;

    // One frame of dt seconds.
    void update(float dt);

private:
    struct Timer;

    Timer* findTimer(ScheduleSelector selector, const std::string& key, const Ref* target) const;
    void addTimer(std::unique_ptr<Timer> timer, bool paused);
    void runTimer(Timer& timer, float dt);
    void fire(Timer& timer, float dt);
    void cancel(Timer& timer);
    void removeCancelledUnlessUpdating();
    void removeCancelled();

    std::vector<std::unique_ptr<Timer>> updates_;
    std::vector<std::unique_ptr<Timer>> timers_;
    std::unordered_set<const Ref*> pausedTargets_;
    std::uint64_t nextOrder_ = 0;
    bool updating_ = false;
};

}  // namespace engine
