/*
 * Plays one sound through two tracks that run side by side: one repeats the cycle of waiting,
 * asking the delegate for the effect and waiting again, the other sends the start and completion
 * notices. Reading the layer sets the loop count, and initAction turns it into both tracks, so
 * reading comes first. initActionNode must also have run before the action is started, because the
 * sound plays on the node borrowed there.
 */
#include "ZelLibs/AeAction3.2/AATimeLineSound.h"

#include <algorithm>
#include <sstream>

#include "ZelLibs/AeAction3.2/AACommentEntry.h"
#include "ZelLibs/AeAction3.2/AAJsonRead.h"
#include "ZelLibs/AeAction3.2/AATimeLineDelegate.h"
#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Log.h"

engine::Node* AATimeLineSound::createActionNode()
{
    return nullptr;
}

void AATimeLineSound::initActionNode(engine::Node* root, engine::Node* /*parentNode*/)
{
    borrowActionNode(root);
}

void AATimeLineSound::initAction(engine::Node* root, float maxOutPoint, float speed)
{
    const float inPoint = getInPoint();
    const float outPoint = getOutPoint();
    // With an in point of 0.5 and an out point of 2, the effect is asked for at 0.5 s, the cycle
    // ends at 2 s and the next request comes at 2.5 s.
    engine::Sequence* cycle = engine::Sequence::create(
        engine::DelayTime::create(inPoint), engine::CallFunc::create([this] { tellDelegateToPlaySound(); }),
        engine::DelayTime::create(outPoint - inPoint));
    // A count of 0 or below -1 (no valid "loop" or "filename") plays no cycle.
    const int cycles = loopCount == -1 ? kEndlessCycles : std::max(loopCount, 0);
    // Cycles of no length would all play in one frame: one is what can be heard.
    const int repeats = cycle->getDuration() <= engine::ActionInterval::kTimeTolerance ? std::min(cycles, 1) : cycles;
    // The lower bound of 0 above matters for this cast: a count of -3 would otherwise become a
    // huge unsigned number.
    engine::FiniteTimeAction* repeat = engine::Repeat::create(cycle, static_cast<unsigned>(repeats));
    engine::FiniteTimeAction* willStart = engine::CallFunc::create([this] { tellDelegateActionWillStart(); });
    engine::FiniteTimeAction* notice = nullptr;
    // An endless sound announces its start but sends no completion notice. With points 0.5 and 2
    // and three cycles, the other branch completes at 0.5 + 3 * 2 = 6.5 s.
    if (loopCount == -1) {
        notice = engine::Sequence::create(engine::DelayTime::create(inPoint), willStart);
    } else {
        // Completes one in point after the last cycle has ended.
        notice = engine::Sequence::create(
            engine::DelayTime::create(inPoint), willStart,
            engine::DelayTime::create(static_cast<float>(cycles) * outPoint),
            engine::CallFunc::create([this] { tellDelegateActionHasBeenComplete(); }));
    }
    setAction(engine::Spawn::create(repeat, notice));
    AATimeLine::initAction(root, maxOutPoint, speed);
}

engine::Action* AATimeLineSound::getAction()
{
    // The const cast picks the base overload that returns the stored action; the non-const one in
    // the base answers null.
    return static_cast<const AATimeLine*>(this)->getAction();
}

std::string AATimeLineSound::debugOutPut(const std::string& prefix) const
{
    std::ostringstream text;
    text << prefix << "AATimeLineSound: {soundName: " << SoundName << "}" << AATimeLine::debugOutPut(prefix + "-->");
    return text.str();
}

int AATimeLineSound::getLoopTimeByActionType(int /*trackCode*/) const
{
    return loopCount;
}

bool AATimeLineSound::initWithJsonValue(const Json::Value& layer)
{
    if (!AATimeLine::initWithJsonValue(layer)) {
        return false;
    }
    const Json::Value& filename = AAJsonRead::member(layer, "filename");
    // Leaving here on a new object keeps loopCount at 0, so the sound is never asked for, though
    // its notices are still sent.
    if (!filename.isString()) {
        engine::logAssertion("animation sound layer %d: \"filename\" is not a text", getIndex());
        return false;
    }
    SoundName = filename.asString();
    // Set before the comment is searched, so that a layer without a "loop" entry plays once.
    loopCount = 1;
    AACommentEntry::firstNumberOf(AACommentEntry::commentOf(layer), "loop", 5, loopCount);
    return true;
}

bool AATimeLineSound::initWithBaseInfoAndSoundName(float inPoint, float outPoint, int index, int parent,
                                                   const std::string& soundName, int /*unused*/)
{
    initWithInOutIndexParentTag(inPoint, outPoint, index, parent, 0);
    SoundName = soundName;
    loopCount = 1;
    return true;
}

void AATimeLineSound::tellDelegateToPlaySound()
{
    if (AATimeLineDelegate* delegate = getDelegate()) {
        delegate->shouldPlaySoundWithName(SoundName.c_str());
    }
}
