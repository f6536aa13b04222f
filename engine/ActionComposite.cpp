/*
 * Builds actions out of other actions and turns the progress of the whole into the progress of the
 * parts. Sequence, Spawn and Repeat multiply progress by their duration to get a time, hand each
 * running part its share, and give a part a last update at 1 before they stop it; RepeatForever
 * steps its inner action by frame time instead. A composite must be started before it is updated,
 * because starting sets the target and resets the bookkeeping of finished parts. Copies and
 * reverses are built from new parts, so they share no running state with the original.
 */
#include "engine/ActionComposite.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace engine {

namespace {

// A null ends the list even when more actions follow it: (a, null, b) gives just a.
std::vector<FiniteTimeAction*> upToFirstNull(std::initializer_list<FiniteTimeAction*> actions)
{
    std::vector<FiniteTimeAction*> list;
    for (FiniteTimeAction* action : actions) {
        if (action == nullptr) {
            break;
        }
        list.push_back(action);
    }
    return list;
}

std::vector<FiniteTimeAction*> toList(const Vector<FiniteTimeAction*>& actions)
{
    return std::vector<FiniteTimeAction*>(actions.begin(), actions.end());
}

// The reverses of the actions, or an empty list when one has none.
template <class Parts>
std::vector<FiniteTimeAction*> reversed(const Parts& parts)
{
    std::vector<FiniteTimeAction*> list;
    list.reserve(parts.size());
    for (const auto& part : parts) {
        FiniteTimeAction* reverse = part.action->reverse();
        // One part without a reverse voids the whole list. Callers notice by comparing sizes, so a
        // composite with no parts still reverses to an empty one.
        if (reverse == nullptr) {
            return {};
        }
        list.push_back(reverse);
    }
    return list;
}

template <class Parts>
std::vector<FiniteTimeAction*> cloned(const Parts& parts)
{
    std::vector<FiniteTimeAction*> list;
    list.reserve(parts.size());
    for (const auto& part : parts) {
        list.push_back(part.action->clone());
    }
    return list;
}

// A part as long as the spawn shares its progress: time is the progress
// times the duration exactly (two floats' product fits a double), so the
// quotient would give the progress back bit for bit, and the division is
// left out of the frame.
float partProgress(float progress, double time, double length, double duration)
{
    return length == duration ? progress : static_cast<float>(time / length);
}

}  // namespace

Sequence* Sequence::create(const Vector<FiniteTimeAction*>& actions)
{
    return createAndInit<Sequence>(toList(actions));
}

Sequence* Sequence::createWithList(std::initializer_list<FiniteTimeAction*> actions)
{
    return createAndInit<Sequence>(upToFirstNull(actions));
}

// Lays the parts end to end on one time line. Durations 0.5, 0 and 1 become the spans 0 to 0.5,
// 0.5 to 0.5 and 0.5 to 1.5, and the sequence lasts 1.5. The sums are kept in double so that
// rounding does not build up over many parts.
bool Sequence::init(const std::vector<FiniteTimeAction*>& actions)
{
    parts_.reserve(actions.size());
    double total = 0.0;
    for (FiniteTimeAction* action : actions) {
        const double start = total;
        total += action->getDuration();
        parts_.push_back({action, {start, total, total - start}});
    }
    return initWithDuration(static_cast<float>(total));
}

void Sequence::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    current_ = 0;
    running_ = nullptr;
}

// Only the part under way needs stopping: earlier ones were stopped as they ended, later ones have
// not been started.
void Sequence::stop()
{
    if (running_ != nullptr) {
        running_->stop();
    }
    ActionInterval::stop();
}

// Most frames go on with the part already running: they reach it in one
// load and call it without saving registers, leaving the starting and ending
// of parts to moveOn.
void Sequence::update(float progress)
{
    // At full progress every part left is ended by this flag, whatever rounding has done to the
    // time.
    const bool toTheEnd = progress >= 1.0f;
    const double time = static_cast<double>(progress) * duration_;
    if (running_ != nullptr && runsAt(runningTiming_, time, toTheEnd)) {
        running_->update(progressWithin(runningTiming_, time));
        return;
    }
    moveOn(time, toTheEnd);
}

// The tolerance lets a part end when the time falls a rounding error short of its end, instead of
// leaving it for one more frame.
inline bool Sequence::runsAt(const Timing& timing, double time, bool toTheEnd)
{
    return !toTheEnd && time + kTimeTolerance < timing.end;
}

// Not reached for a part of no length while progress runs from 0 up: when its turn comes the time
// has already met its end, so there is no division by zero. The result can be a hair below 0 when
// the part before ended within the tolerance.
inline float Sequence::progressWithin(const Timing& timing, double time)
{
    return static_cast<float>((time - timing.start) / timing.length);
}

// Walks on from the current part until it finds one still under way. With parts of 0.5 and 1 and a
// time of 0.75, the first is started if need be, updated to 1 and stopped; the second is then
// started and updated to (0.75 - 0.5) / 1 = 0.25.
void Sequence::moveOn(double time, bool toTheEnd)
{
    while (current_ < parts_.size()) {
        const Part& part = parts_[current_];
        FiniteTimeAction* action = part.action.get();
        // A null running_ means that the current part has not been started, so a part is started
        // once however many frames it lasts.
        if (running_ == nullptr) {
            action->startWithTarget(target_);
            running_ = action;
            runningTiming_ = part.timing;
        }
        if (runsAt(part.timing, time, toTheEnd)) {
            action->update(progressWithin(part.timing, time));
            return;
        }
        // The last update at exactly 1 brings the part to its end value even when the frame time
        // jumped past it.
        action->update(1.0f);
        action->stop();
        ++current_;
        running_ = nullptr;
    }
}

Sequence* Sequence::clone() const
{
    return createAndInit<Sequence>(cloned(parts_));
}

Sequence* Sequence::reverse() const
{
    std::vector<FiniteTimeAction*> list = reversed(parts_);
    if (list.size() != parts_.size()) {
        log("Sequence::reverse: a part has no reverse");
        return nullptr;
    }
    // Undoing a then b means undoing b first, so the order is turned round as well as the parts.
    std::reverse(list.begin(), list.end());
    return createAndInit<Sequence>(list);
}

Spawn* Spawn::create(const Vector<FiniteTimeAction*>& actions)
{
    return createAndInit<Spawn>(toList(actions));
}

Spawn* Spawn::createWithList(std::initializer_list<FiniteTimeAction*> actions)
{
    return createAndInit<Spawn>(upToFirstNull(actions));
}

// Each part goes into parts_, which holds the reference; partsAtHand_ has bare pointers to the
// first ones and relies on parts_ staying unchanged after this.
bool Spawn::init(const std::vector<FiniteTimeAction*>& actions)
{
    parts_.reserve(actions.size());
    float longest = 0.0f;
    for (FiniteTimeAction* action : actions) {
        if (parts_.size() < kPartsAtHand) {
            partsAtHand_[parts_.size()] = action;
        }
        parts_.push_back({action, false});
        longest = std::max(longest, action->getDuration());
    }
    const auto isAsLong = [longest](const FiniteTimeAction* action) { return action->getDuration() == longest; };
    // Parts of 1 and 1 give a shared length of 1; parts of 1 and 0.5 give -1, which matches no
    // ordinary duration and so sends each frame to updateEachPart.
    sharedLength_ = std::all_of(actions.begin(), actions.end(), isAsLong) ? longest : -1.0f;
    return initWithDuration(longest);
}

void Spawn::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    hasFinishedPart_ = false;
    for (Part& part : parts_) {
        part.isFinished = false;
        part.action->startWithTarget(target);
    }
}

// Parts that ended earlier were stopped then and must not be stopped again. Marking the rest as
// finished makes a second stop harmless to them, and the flag keeps a later update off the path
// that skips the per-part check.
void Spawn::stop()
{
    for (Part& part : parts_) {
        if (!part.isFinished) {
            part.action->stop();
            part.isFinished = true;
        }
    }
    hasFinishedPart_ = true;
    ActionInterval::stop();
}

void Spawn::update(float progress)
{
    if (!allGoOnTogether(progress)) {
        updateEachPart(progress);
        return;
    }
    const std::size_t count = parts_.size();
    for (std::size_t index = 0; index < count && index < kPartsAtHand; ++index) {
        partsAtHand_[index]->update(progress);
    }
    // Goes on where the loop above left off, so no part is updated twice; with two parts or fewer
    // it does nothing.
    for (std::size_t index = kPartsAtHand; index < count; ++index) {
        parts_[index].action->update(progress);
    }
}

// The spawn's own duration is compared too: one changed after it was made
// no longer matches its parts.
inline bool Spawn::allGoOnTogether(float progress) const
{
    // The time test mirrors the one for reachedEnd in updateEachPart, so the short path is taken
    // only in frames where no part would end.
    return sharedLength_ == duration_ && !hasFinishedPart_ && progress < 1.0f &&
           static_cast<double>(progress) * duration_ + kTimeTolerance < duration_;
}

// Each part measures the shared time against its own length. At progress 0.5 of a spawn of 2 the
// time is 1: a part of 0.5 gets 1 and is stopped, a part of 2 gets 0.5. A part of no length ends
// on its first update, before any division by its length.
void Spawn::updateEachPart(float progress)
{
    const double time = static_cast<double>(progress) * duration_;
    for (Part& part : parts_) {
        if (part.isFinished) {
            continue;
        }
        FiniteTimeAction* action = part.action.get();
        const double length = action->getDuration();
        const bool reachedEnd = progress >= 1.0f || time + kTimeTolerance >= length;
        action->update(reachedEnd ? 1.0f : partProgress(progress, time, length, duration_));
        if (reachedEnd) {
            action->stop();
            part.isFinished = true;
            hasFinishedPart_ = true;
        }
    }
}

Spawn* Spawn::clone() const
{
    return createAndInit<Spawn>(cloned(parts_));
}

// The reversed parts also start together, so a short one runs at the beginning of the new spawn,
// not at its end.
Spawn* Spawn::reverse() const
{
    const std::vector<FiniteTimeAction*> list = reversed(parts_);
    if (list.size() != parts_.size()) {
        log("Spawn::reverse: a part has no reverse");
        return nullptr;
    }
    return createAndInit<Spawn>(list);
}

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times)
{
    return createAndInit<Repeat>(action, times);
}

bool Repeat::init(FiniteTimeAction* action, unsigned times)
{
    if (action == nullptr) {
        logAssertion("Repeat::create: null action");
        return false;
    }
    inner_ = action;
    times_ = times;
    return initWithDuration(static_cast<float>(static_cast<double>(action->getDuration()) * times));
}

// With zero rounds the inner action is never started, and stop leaves it alone for the same
// reason.
void Repeat::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    if (times_ > 0) {
        inner_->startWithTarget(target);
    }
}

void Repeat::stop()
{
    // While rounds remain the inner action is running, because update restarts it as soon as a
    // round ends.
    if (completed_ < times_) {
        inner_->stop();
    }
    ActionInterval::stop();
}

// Ends every round the time has passed, then updates the one it falls in. Three rounds of 0.5 at
// progress 0.5 give a time of 0.75: round one is ended and round two gets (0.75 - 0.5) / 0.5 =
// 0.5. Rounds of no length all run in a single update.
void Repeat::update(float progress)
{
    const bool toTheEnd = progress >= 1.0f;
    const double time = static_cast<double>(progress) * duration_;
    const double length = inner_->getDuration();
    while (completed_ < times_) {
        const double roundStart = completed_ * length;
        if (!toTheEnd && time + kTimeTolerance < roundStart + length) {
            inner_->update(static_cast<float>((time - roundStart) / length));
            return;
        }
        inner_->update(1.0f);
        inner_->stop();
        ++completed_;
        // No restart after the last round, or stop would leave the inner action started.
        if (completed_ < times_) {
            inner_->startWithTarget(target_);
        }
    }
}

Repeat* Repeat::clone() const
{
    return create(inner_->clone(), times_);
}

Repeat* Repeat::reverse() const
{
    FiniteTimeAction* reverse = inner_->reverse();
    return reverse == nullptr ? nullptr : create(reverse, times_);
}

RepeatForever* RepeatForever::create(ActionInterval* action)
{
    return createAndInit<RepeatForever>(action);
}

bool RepeatForever::init(ActionInterval* action)
{
    if (action == nullptr) {
        logAssertion("RepeatForever::create: null action");
        return false;
    }
    inner_ = action;
    return true;
}

void RepeatForever::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop()
{
    inner_->stop();
    Action::stop();
}

// Restarts the inner action when a round ends and never reports an end itself. An elapsed time of
// 2.25 against a length of 1 leaves fmod(1.25, 1) = 0.25 for the new round; the whole round
// skipped in between is not made up.
bool RepeatForever::step(float dt)
{
    if (!inner_->step(dt)) {
        return false;
    }
    // A round of no duration runs once per frame, never in a loop within one.
    const double length = inner_->getDuration();
    // Has to be worked out before the restart, which sets the elapsed time back to 0.
    const double leftOver = length > 0.0 ? std::fmod(inner_->getElapsed() - length, length) : 0.0;
    inner_->stop();
    inner_->startWithTarget(target_);
    if (leftOver > 0.0) {
        inner_->step(static_cast<float>(leftOver));
    }
    return false;
}

RepeatForever* RepeatForever::clone() const
{
    return create(inner_->clone());
}

RepeatForever* RepeatForever::reverse() const
{
    ActionInterval* reverse = inner_->reverse();
    return reverse == nullptr ? nullptr : create(reverse);
}

}  // namespace engine
