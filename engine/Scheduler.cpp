/*
 * Drives per-frame updates and interval callbacks from one call per frame, update, which passes
 * over updates_ and then timers_. Scheduling first looks for an entry that already exists;
 * otherwise it builds a Timer and hands it to addTimer, which also applies the target's paused
 * state. While updating_ is set, cancelling only marks entries, so the indices and references used
 * by the running pass stay valid; marked entries are dropped when the pass ends. Targets are held
 * by bare pointer, so a target must be unscheduled before it is destroyed.
 */
#include "engine/Scheduler.h"

#include <algorithm>

namespace engine {

namespace {

// Frame times are summed in double precision; a call is due when its time is
// reached within a microsecond, so sixty frames of 1/60 s make one second.
constexpr double kTimeTolerance = 1e-6;

}  // namespace

// One scheduled callback. The lists own it through unique_ptr, so a reference to a firing timer
// survives the growth of its list. When selector is null, fire calls callback instead.
struct Scheduler::Timer {
    Ref* target = nullptr;
    ScheduleSelector selector = nullptr;
    std::string key;
    ScheduleCallback callback;
    double interval = 0.0;
    double delay = 0.0;
    unsigned repeat = kRepeatForever;
    double elapsed = 0.0;
    unsigned timesExecuted = 0;
    // True until the first call when a positive delay was given; the delay then stands in for the
    // interval as the time to reach.
    bool waitingForDelay = false;
    bool isUpdate = false;
    int priority = 0;
    std::uint64_t order = 0;
    bool cancelled = false;

    // A cancelled timer never matches, so a callback unscheduled during a frame can be scheduled
    // again in that frame while its old entry still awaits removal.
    bool matches(ScheduleSelector otherSelector, const std::string& otherKey, const Ref* otherTarget) const
    {
        return !cancelled && target == otherTarget && selector == otherSelector && key == otherKey;
    }
};

// Defined here, where Timer is a complete type, because the vectors of unique_ptr must be able to
// destroy their elements.
Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

void Scheduler::schedule(ScheduleSelector selector, Ref* target, float interval, unsigned repeat, float delay,
                         bool paused)
{
    if (Timer* existing = findTimer(selector, "", target)) {
        // Only the interval changes: elapsed time, calls made, repeat, delay and the target's
        // paused state stay. With 3 s counted towards a 5 s interval, a change to 2 s makes the
        // call due on the next frame.
        existing->interval = interval;
        return;
    }
    auto timer = std::make_unique<Timer>();
    timer->target = target;
    timer->selector = selector;
    timer->interval = interval;
    timer->repeat = repeat;
    timer->delay = delay;
    timer->waitingForDelay = delay > 0.0f;
    addTimer(std::move(timer), paused);
}

void Scheduler::schedule(ScheduleSelector selector, Ref* target, float interval, bool paused)
{
    schedule(selector, target, interval, kRepeatForever, 0.0f, paused);
}

void Scheduler::schedule(const ScheduleCallback& callback, Ref* target, float interval, unsigned repeat,
                         float delay, bool paused, const std::string& key)
{
    if (Timer* existing = findTimer(nullptr, key, target)) {
        existing->interval = interval;
        return;
    }
    auto timer = std::make_unique<Timer>();
    timer->target = target;
    timer->key = key;
    timer->callback = callback;
    timer->interval = interval;
    timer->repeat = repeat;
    timer->delay = delay;
    timer->waitingForDelay = delay > 0.0f;
    addTimer(std::move(timer), paused);
}

void Scheduler::schedule(const ScheduleCallback& callback, Ref* target, float interval, bool paused,
                         const std::string& key)
{
    schedule(callback, target, interval, kRepeatForever, 0.0f, paused, key);
}

void Scheduler::scheduleUpdateCallback(const ScheduleCallback& callback, Ref* target, int priority, bool paused)
{
    // A target has at most one live update: a second request is ignored, its priority and paused
    // flag included. A cancelled entry does not count, so an update can be replaced within a
    // frame.
    for (const auto& update : updates_) {
        if (!update->cancelled && update->target == target) {
            return;
        }
    }
    auto timer = std::make_unique<Timer>();
    timer->target = target;
    timer->callback = callback;
    timer->isUpdate = true;
    timer->priority = priority;
    addTimer(std::move(timer), paused);
}

void Scheduler::unschedule(ScheduleSelector selector, Ref* target)
{
    if (Timer* timer = findTimer(selector, "", target)) {
        cancel(*timer);
    }
}

void Scheduler::unschedule(const std::string& key, Ref* target)
{
    if (Timer* timer = findTimer(nullptr, key, target)) {
        cancel(*timer);
    }
}

bool Scheduler::isScheduled(ScheduleSelector selector, const Ref* target) const
{
    return findTimer(selector, "", target) != nullptr;
}

bool Scheduler::isScheduled(const std::string& key, const Ref* target) const
{
    return findTimer(nullptr, key, target) != nullptr;
}

void Scheduler::unscheduleUpdate(Ref* target)
{
    for (auto& update : updates_) {
        if (update->target == target) {
            update->cancelled = true;
        }
    }
    removeCancelledUnlessUpdating();
}

void Scheduler::unscheduleAllForTarget(Ref* target)
{
    for (auto* list : {&updates_, &timers_}) {
        for (auto& timer : *list) {
            if (timer->target == target) {
                timer->cancelled = true;
            }
        }
    }
    // The set holds bare pointers, so the entry goes along with the target's last schedules.
    pausedTargets_.erase(target);
    removeCancelledUnlessUpdating();
}

void Scheduler::unscheduleAll()
{
    for (auto* list : {&updates_, &timers_}) {
        for (auto& timer : *list) {
            timer->cancelled = true;
        }
    }
    pausedTargets_.clear();
    removeCancelledUnlessUpdating();
}

void Scheduler::pauseTarget(Ref* target)
{
    pausedTargets_.insert(target);
}

void Scheduler::resumeTarget(Ref* target)
{
    pausedTargets_.erase(target);
}

bool Scheduler::isTargetPaused(const Ref* target) const
{
    return pausedTargets_.count(target) != 0;
}

void Scheduler::update(float dt)
{
    updating_ = true;
    // Schedules made by these callbacks are appended with a later order and
    // are not run this frame: only the timers present now are visited.
    const std::size_t updateCount = updates_.size();
    for (std::size_t index = 0; index < updateCount; ++index) {
        Timer& timer = *updates_[index];
        if (!timer.cancelled && !isTargetPaused(timer.target)) {
            fire(timer, dt);
        }
    }
    const std::size_t timerCount = timers_.size();
    for (std::size_t index = 0; index < timerCount; ++index) {
        Timer& timer = *timers_[index];
        if (!timer.cancelled && !isTargetPaused(timer.target)) {
            runTimer(timer, dt);
        }
    }
    updating_ = false;
    removeCancelled();
    // Updates made during the frame join their priority now.
    std::stable_sort(updates_.begin(), updates_.end(),
                     [](const auto& left, const auto& right) { return left->priority < right->priority; });
}

Scheduler::Timer* Scheduler::findTimer(ScheduleSelector selector, const std::string& key, const Ref* target) const
{
    for (const auto& timer : timers_) {
        if (timer->matches(selector, key, target)) {
            return timer.get();
        }
    }
    return nullptr;
}

// The paused flag acts on the target as a whole: adding one unpaused timer also resumes the
// target's other schedules.
void Scheduler::addTimer(std::unique_ptr<Timer> timer, bool paused)
{
    if (paused) {
        pauseTarget(timer->target);
    } else {
        resumeTarget(timer->target);
    }
    timer->order = nextOrder_++;
    if (!timer->isUpdate) {
        timers_.push_back(std::move(timer));
        return;
    }
    if (updating_) {
        // Keeps the indices of this frame's pass valid; sorted in after it.
        updates_.push_back(std::move(timer));
        return;
    }
    const int priority = timer->priority;
    // The position after the last equal priority keeps updates of one priority in the order they
    // were added: 5 put into 0, 5, 10 lands just before 10.
    const auto position = std::upper_bound(updates_.begin(), updates_.end(), priority,
                                           [](int value, const auto& other) { return value < other->priority; });
    updates_.insert(position, std::move(timer));
}

// Makes at most one call per frame, however long the frame. With interval 0.5 and frames of 0.2 s,
// the call comes at 0.6 s and receives 0.6; counting restarts from zero, so the extra 0.1 s is not
// carried over.
void Scheduler::runTimer(Timer& timer, float dt)
{
    timer.elapsed += dt;
    const double due = timer.waitingForDelay ? timer.delay : timer.interval;
    if (timer.elapsed + kTimeTolerance < due) {
        return;
    }
    const float sinceLastCall = static_cast<float>(timer.elapsed);
    // The state is reset before the callback runs, so a callback that reschedules itself finds its
    // timer already counting anew.
    timer.elapsed = 0.0;
    timer.waitingForDelay = false;
    ++timer.timesExecuted;
    fire(timer, sinceLastCall);
    // The count already includes this call, so repeat 2 ends after the third. The callback may
    // have unscheduled itself, hence the check of cancelled first; the timer can still be read
    // because removal waits for the end of the pass.
    if (!timer.cancelled && timer.repeat != kRepeatForever && timer.timesExecuted > timer.repeat) {
        cancel(timer);
    }
}

void Scheduler::fire(Timer& timer, float dt)
{
    // The callback may remove (and so release) its own target.
    const RefPtr<Ref> keepAlive(timer.target);
    if (timer.selector != nullptr) {
        (timer.target->*timer.selector)(dt);
    } else {
        timer.callback(dt);
    }
}

// Outside a frame this destroys the timer at once, so the reference must not be used afterwards.
void Scheduler::cancel(Timer& timer)
{
    timer.cancelled = true;
    removeCancelledUnlessUpdating();
}

void Scheduler::removeCancelledUnlessUpdating()
{
    if (!updating_) {
        removeCancelled();
    }
}

void Scheduler::removeCancelled()
{
    // A destroyed callback may release the last reference to a node whose
    // destructor unschedules again: the lists are whole before that happens.
    std::vector<std::unique_ptr<Timer>> removed;
    // Both lists are rebuilt in their old order. The cancelled timers are destroyed only on
    // return, when removed goes out of scope.
    for (auto* list : {&updates_, &timers_}) {
        std::vector<std::unique_ptr<Timer>> kept;
        kept.reserve(list->size());
        for (auto& timer : *list) {
            (timer->cancelled ? removed : kept).push_back(std::move(timer));
        }
        list->swap(kept);
    }
}

}  // namespace engine
