/*
 * Builds a layer's node and the one action that animates it. JSON reading fills the transform, the
 * loop rules and the keyframe tracks; the node is then created, placed by the transform, and given
 * an action that runs the tracks side by side. The loop rules decide how often each track repeats,
 * and the tracks' playing times decide when completion is reported. The tracks and rules must
 * therefore be in place before the action is built, as later changes to them do not reach it.
 */
#include "ZelLibs/AeAction3.2/AATimeLineLayer.h"

#include <sstream>

#include "ZelLibs/AeAction3.2/AACommentEntry.h"
#include "ZelLibs/AeAction3.2/AAJsonRead.h"
#include "ZelLibs/AeAction3.2/Split.h"
#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Layer.h"
#include "engine/Log.h"

namespace {

// A missing track gives an empty vector silently, while one of another kind is logged first.
// Either way the layer goes on loading, and trackAction later makes no action from an empty track.
template <class Keyframe>
std::vector<Keyframe> readTrack(const AATimeLine& timeLine, const Json::Value& layer, const char* key,
                                Json::ArrayIndex first)
{
    std::vector<Keyframe> track;
    const Json::Value& keyframes = AAJsonRead::member(layer, key);
    if (!keyframes.isArray()) {
        if (!keyframes.isNull()) {
            engine::logAssertion("animation layer %d (\"%s\"): track \"%s\" is not an array", timeLine.getIndex(),
                                 timeLine.getFilename().c_str(), key);
        }
        return track;
    }
    // Elements before first are skipped, yet the index in the log text still counts from the start
    // of the array.
    for (Json::ArrayIndex index = first; index < keyframes.size(); ++index) {
        Keyframe keyframe;
        if (!keyframe.initWithJsonValue(keyframes[index])) {
            // Kept with its zero values: it still takes its place in the track.
            engine::logAssertion("animation layer %d (\"%s\"): keyframe %u of \"%s\" is malformed",
                                 timeLine.getIndex(), timeLine.getFilename().c_str(), index, key);
        }
        track.push_back(keyframe);
    }
    return track;
}

struct TrackAction {
    // Null for a track of fewer than two keyframes.
    engine::FiniteTimeAction* action = nullptr;
    // Playing time with its repeats; -1 when it loops endlessly.
    float total = 0.0f;
};

// Chains a track's keyframes into one sequence and repeats it as the loop count asks. With speed
// 1, scale keyframes of 0, 1 and 2 seconds make a round of 3 seconds, and a loop count of 3 gives
// a total of 9.
template <class Keyframe>
TrackAction trackAction(const std::vector<Keyframe>& track, float speed, int loopCount, bool returnsToStart)
{
    if (track.size() < 2) {
        return {};
    }
    engine::Vector<engine::FiniteTimeAction*> actions;
    float total = 0.0f;
    const Keyframe* previous = nullptr;
    for (const Keyframe& keyframe : track) {
        engine::FiniteTimeAction* action = keyframe.getActionWithPreviousProperty(previous, speed);
        actions.pushBack(action);
        // Taken from the action rather than the keyframe, so that speed is already included.
        total += action->getDuration();
        // Points into the track itself, which holds because the vector does not change during the
        // loop.
        previous = &keyframe;
    }
    // Counts of 0 and 1, and negative ones other than -1, play the track once.
    if (loopCount <= 1 && loopCount != -1) {
        return {engine::Sequence::create(actions), total};
    }
    // For -1 this cast gives a huge number and the product below a negative time; both are
    // replaced in the branch that follows.
    unsigned times = static_cast<unsigned>(loopCount);
    total *= static_cast<float>(loopCount);
    if (loopCount == -1) {
        times = AATimeLineLayer::kEndlessTrackRepeats;
        total = -1.0f;
    }
    // Each round ends with a move back to the first keyframe, so that the next one starts from
    // there. It has to be a clone, because an action keeps its own running state and cannot stand
    // twice in one sequence.
    if (returnsToStart) {
        actions.pushBack(actions.front()->clone());
    }
    engine::Sequence* round = engine::Sequence::create(actions);
    if (round->getDuration() <= engine::ActionInterval::kTimeTolerance) {
        // Rounds that take no time all run in one frame and end where one
        // round ends: repeating them would only stall that frame.
        times = 1;
    }
    return {engine::Repeat::create(round, times), total};
}

// The parts of a spawn all start together, so whatever is due later needs its own delay in front.
engine::FiniteTimeAction* delayThen(float delay, engine::FiniteTimeAction* then)
{
    return engine::Sequence::create(engine::DelayTime::create(delay), then);
}

}  // namespace

// With the anchor at the bottom left, scaling and rotation pivot on that corner.
engine::Node* AATimeLineLayer::createActionNode()
{
    engine::Layer* layer = engine::Layer::create();
    layer->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    setActionNode(layer);
    return layer;
}

void AATimeLineLayer::initActionNode(engine::Node* root, engine::Node* parentNode)
{
    engine::Node* node = AATimeLine::getActionNode();
    if (node != nullptr) {
        node->setPosition(PositionX, PositionY);
        node->setScaleX(ScaleX);
        node->setScaleY(ScaleY);
        node->setRotation(Rotate);
        // The two camera angles are shown as skew, not as a real camera movement.
        node->setSkewX(CameraX);
        node->setSkewY(CameraZ);
        // Hidden already here, because the Hide in initAction takes effect only once the action
        // runs.
        if (static_cast<double>(getInPoint()) > 0.001) {
            node->setVisible(false);
        }
    }
    AATimeLine::initActionNode(root, parentNode);
}

// Collects the tracks, the showing and hiding, and the two reports to the delegate as parallel
// parts of one spawn. The times of all parts count from the moment the action starts.
void AATimeLineLayer::initAction(engine::Node* root, float maxOutPoint, float speed)
{
    engine::Vector<engine::FiniteTimeAction*> spawnActions;
    // When the layer reports its completion; -1: never. An endless position
    // track alone decides that the layer never completes.
    float completion = 0.0f;
    const TrackAction position = trackAction(positionTrack, speed, getLoopTimeByActionType(kPositionTrack), true);
    if (position.action != nullptr) {
        spawnActions.pushBack(position.action);
        completion = position.total;
    }
    const TrackAction laterTracks[] = {
        trackAction(scaleTrack, speed, getLoopTimeByActionType(kScaleTrack), false),
        trackAction(rotateTrack, speed, getLoopTimeByActionType(kRotateTrack), false),
        trackAction(opacityTrack, speed, getLoopTimeByActionType(kOpacityTrack), false),
        trackAction(cameraZTrack, speed, getLoopTimeByActionType(kCameraZTrack), false),
    };
    for (const TrackAction& track : laterTracks) {
        if (track.action == nullptr) {
            continue;
        }
        spawnActions.pushBack(track.action);
        // An endless track has total -1 and so never raises the completion time, and a completion
        // of -1 set by the position track stays. With a position track of 4 seconds and a scale
        // track of 6, completion comes at 6.
        if (completion >= 0.0f && completion < track.total) {
            completion = track.total;
        }
    }

    const float inPoint = getInPoint();
    const float outPoint = getOutPoint();
    // The threshold must match the one in initActionNode, or a layer hidden there would never be
    // shown again.
    if (static_cast<double>(inPoint) > 0.001) {
        spawnActions.pushBack(engine::Sequence::create(engine::Hide::create(), engine::DelayTime::create(inPoint),
                                                       engine::Show::create()));
    }
    // A layer that ends before maxOutPoint is hidden at its out point and does not complete
    // earlier: tracks ending at 2 with an out point of 5 complete at 5.
    if (outPoint < maxOutPoint) {
        spawnActions.pushBack(delayThen(outPoint, engine::Hide::create()));
        if (completion >= 0.0f && completion < outPoint) {
            completion = outPoint;
        }
    }
    // The callbacks capture this object, so it must outlive the running action.
    spawnActions.pushBack(delayThen(inPoint, engine::CallFunc::create([this] { tellDelegateActionWillStart(); })));
    if (completion >= 0.0f) {
        // Last of the parts, so that a handler that deletes the animation
        // leaves nothing of this run to step.
        spawnActions.pushBack(
            delayThen(completion, engine::CallFunc::create([this] { tellDelegateActionHasBeenComplete(); })));
    }
    setAction(engine::Spawn::create(spawnActions));
    AATimeLine::initAction(root, maxOutPoint, speed);
}

std::string AATimeLineLayer::debugOutPut(const std::string& prefix) const
{
    std::ostringstream text;
    text << prefix << "AATimeLineLayer: {positionX: " << PositionX << ", positionY: " << PositionY
         << ", rotate: " << Rotate << ", cameraX: " << CameraX << ", cameraZ: " << CameraZ << ", scaleX: " << ScaleX
         << ", scaleY: " << ScaleY << "}\r\n"
         << AATimeLine::debugOutPut(prefix + "-->");
    return text.str();
}

// The first matching rule wins, so a rule for one track must precede a rule for all. With
// "3,2;-1,0;" the scale track (2) plays three times and the others loop endlessly.
int AATimeLineLayer::getLoopTimeByActionType(int trackCode) const
{
    if (LoopComment.find(';') == std::string::npos) {
        return 1;
    }
    for (const std::string& rule : Split(LoopComment, ";")) {
        const std::vector<std::string> parts = Split(rule, ",");
        // A piece that is not COUNT and TRACK ends the search, so the rules behind it are not
        // looked at.
        if (parts.size() != 2) {
            return 1;
        }
        if (parts[1] == "0" || AACommentEntry::leadingInt(parts[1]) == trackCode) {
            return AACommentEntry::leadingInt(parts[0]);
        }
    }
    return 1;
}

bool AATimeLineLayer::initWithJsonValue(const Json::Value& layer)
{
    if (!AATimeLine::initWithJsonValue(layer)) {
        return false;
    }
    if (!readInitialTransform(layer)) {
        engine::logAssertion("animation layer %d (\"%s\"): \"propertyInit\" is missing or malformed", getIndex(),
                             getFilename().c_str());
        return false;
    }
    // From here on nothing fails the layer: bad tracks and keyframes are logged and loading
    // continues.
    readLoopRules(layer);
    readTracks(layer);
    return true;
}

// Everything is read into locals first, so a failure leaves the old transform whole. "AnchorPoint"
// is only checked for being an array; its values are read by the sized kind.
bool AATimeLineLayer::readInitialTransform(const Json::Value& layer)
{
    const Json::Value& properties = AAJsonRead::member(layer, "propertyInit");
    const Json::Value& position = AAJsonRead::member(properties, "Position");
    const Json::Value& scale = AAJsonRead::member(properties, "Scale");
    if (!properties.isObject() || !position.isObject() || !AAJsonRead::member(properties, "AnchorPoint").isArray() ||
        !scale.isArray()) {
        return false;
    }
    float x = 0.0f;
    float y = 0.0f;
    int rotate = 0;
    int cameraX = 0;
    int cameraZ = 0;
    int scaleX = 0;
    int scaleY = 0;
    if (!AAJsonRead::readPointOrZero(position, "startpos", x, y) ||
        !AAJsonRead::readTruncatedInt(AAJsonRead::member(properties, "Rotate"), rotate) ||
        !AAJsonRead::readTruncatedInt(AAJsonRead::member(properties, "Camerax"), cameraX) ||
        !AAJsonRead::readTruncatedInt(AAJsonRead::member(properties, "Cameraz"), cameraZ) ||
        !AAJsonRead::readPair(scale, AAJsonRead::readTruncatedIntOrZero, scaleX, scaleY)) {
        return false;
    }
    PositionX = x;
    PositionY = y;
    Rotate = static_cast<float>(rotate);
    CameraX = static_cast<float>(cameraX);
    CameraZ = static_cast<float>(cameraZ);
    // The per cent is held as an int, so it must become a float before the division: 87 gives
    // 0.87, where an integer division would give 0.
    ScaleX = static_cast<float>(scaleX) / 100.0f;
    ScaleY = static_cast<float>(scaleY) / 100.0f;
    return true;
}

// Rewrites the "loop" comments into the form getLoopTimeByActionType searches, keeping their
// order: "loop:3,2" becomes "3,2;" and "loop:3" becomes "3,0;". The closing ";" matters even for a
// single rule, since text without one counts as no rule.
void AATimeLineLayer::readLoopRules(const Json::Value& layer)
{
    std::string rules;
    for (const std::string& entry : AACommentEntry::stringsOf(AACommentEntry::commentOf(layer))) {
        if (!AACommentEntry::startsWith(entry, "loop")) {
            continue;
        }
        // "loop" and one separator, then COUNT and optionally "," TRACK.
        std::string count;
        std::string track;
        bool hasTrack = false;
        AACommentEntry::splitAtComma(entry, 5, count, track, hasTrack);
        rules += std::to_string(AACommentEntry::leadingInt(count)) + "," +
                 std::to_string(hasTrack ? AACommentEntry::leadingInt(track) : kAllTracks) + ";";
    }
    LoopComment = rules;
}

void AATimeLineLayer::readTracks(const Json::Value& layer)
{
    scaleTrack = readTrack<AAPActionScale>(*this, layer, "scale", 0);
    opacityTrack = readTrack<AAPActionOpacity>(*this, layer, "opacity", 0);
    positionTrack = readTrack<AAPActionPosition>(*this, layer, "position", 0);
    rotateTrack = readTrack<AAPActionRotate>(*this, layer, "rotate", 0);
    // The exporter writes the camera's starting angle first; the track begins behind it.
    cameraZTrack = readTrack<AAPActionCameraZ>(*this, layer, "cameraz", 1);
}

// Sets up a layer from code with tag 0 and leaves tracks and loop rules as they are. The scales
// are factors here, not the per cents of the JSON form.
bool AATimeLineLayer::initWithBaseInfoAndPositionRotateCameraXZScale(float inPoint, float outPoint, int index,
                                                                     int parent, float positionX, float positionY,
                                                                     float rotate, float cameraX, float cameraZ,
                                                                     float scaleX, float scaleY, int /*unused*/)
{
    initWithInOutIndexParentTag(inPoint, outPoint, index, parent, 0);
    PositionX = positionX;
    PositionY = positionY;
    Rotate = rotate;
    CameraX = cameraX;
    CameraZ = cameraZ;
    ScaleX = scaleX;
    ScaleY = scaleY;
    return true;
}
