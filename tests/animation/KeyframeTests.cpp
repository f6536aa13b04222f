/*
 * Checks the single keyframe kinds without playing an animation: each is read from JSON or set
 * directly, turned into an action, and that action is run by hand on a fresh node. Most tests walk
 * a table of inputs with the expected acceptance, stored value and resulting node state, and print
 * the input when a row fails. A refused keyframe keeps zero values and can still be asked for its
 * action. Where a segment depends on its predecessor, the previous keyframe is passed in;
 * otherwise it is null.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnimationFixture.h"
#include "ZelLibs/AeAction3.2/AAPActionAnchorPoint.h"
#include "ZelLibs/AeAction3.2/AAPActionCameraX.h"
#include "ZelLibs/AeAction3.2/AAPActionCameraZ.h"
#include "ZelLibs/AeAction3.2/AAPActionOpacity.h"
#include "ZelLibs/AeAction3.2/AAPActionPosition.h"
#include "ZelLibs/AeAction3.2/AAPActionRotate.h"
#include "ZelLibs/AeAction3.2/AAPActionScale.h"
#include "engine/Node.h"

namespace {

// Both arguments are pasted in as raw JSON, so the caller's quotes decide the type: 50 is a
// number, "\"50\"" a string.
Json::Value keyframe(const std::string& duration, const std::string& value)
{
    return parseJson("{\"duration\": " + duration + ", \"value\": " + value + "}");
}

// The node's state at the end of the action, started on a fresh node.
engine::Node* endStateOf(engine::FiniteTimeAction* action)
{
    engine::Node* node = engine::Node::create();
    action->startWithTarget(node);
    // Progress runs from 0 to 1 whatever the duration, so this reaches the end even for an action
    // of zero length.
    action->update(1.0f);
    return node;
}

}  // namespace

using Keyframes = AnimationFixture;

// The percentage is scaled to 0-255 and the fraction dropped: 50 % is 127.5 and is stored as 127.
// The largest int is among the inputs because multiplying it by 255 in int arithmetic would
// overflow. A number must be written as an integer, so 90.0 is refused although its value is
// whole.
TEST_F(Keyframes, OpacityPercentBecomesAByteClampedToItsRange)
{
    struct Case {
        const char* value;
        bool accepted;
        int stored;
    };
    const std::vector<Case> cases = {
        {"100", true, 255}, {"50", true, 127}, {"0", true, 0},
        // Outside 0-100 % the value is clamped rather than wrapped round.
        {"101", true, 255}, {"-1", true, 0}, {"2147483647", true, 255},
        {"90.0", false, 0}, {"\"50\"", false, 0}, {"true", false, 0}, {"[50]", false, 0},
    };
    for (const Case& test : cases) {
        AAPActionOpacity opacity;
        EXPECT_EQ(opacity.initWithJsonValue(keyframe("1", test.value)), test.accepted) << test.value;
        EXPECT_EQ(opacity.getOpacity(), test.stored) << test.value;
        // A refused keyframe keeps the duration 0, although the duration of 1 in its JSON was
        // readable.
        EXPECT_FLOAT_EQ(opacity.getDuration(), test.accepted ? 1.0f : 0.0f) << test.value;
        // The action is asked for even after a refusal; it then takes the node to opacity 0.
        EXPECT_EQ(endStateOf(opacity.getActionWithPreviousProperty(nullptr, 1.0f))->getOpacity(), test.stored)
            << test.value;
    }
}

// Unlike opacity and rotation, scale takes fractional numbers: 150.5 % becomes 1.505. An array
// with one entry is accepted and its missing second factor reads as 0, so [50] flattens the node
// to height 0. A bare number, an object or a string entry is refused.
TEST_F(Keyframes, ScalePercentsBecomeFactors)
{
    struct Case {
        const char* value;
        bool accepted;
        float x;
        float y;
    };
    const std::vector<Case> cases = {
        {"[50, 200]", true, 0.5f, 2.0f},
        {"[150.5, 100]", true, 1.505f, 1.0f},
        {"[50]", true, 0.5f, 0.0f},
        {"50", false, 0.0f, 0.0f},
        {"[\"50\", 100]", false, 0.0f, 0.0f},
        {"{\"x\": 50}", false, 0.0f, 0.0f},
    };
    for (const Case& test : cases) {
        AAPActionScale scale;
        EXPECT_EQ(scale.initWithJsonValue(keyframe("0.5", test.value)), test.accepted) << test.value;
        // A refused scale still yields an action, and that action shrinks the node to 0 on both
        // axes.
        const engine::Node* node = endStateOf(scale.getActionWithPreviousProperty(nullptr, 1.0f));
        EXPECT_FLOAT_EQ(node->getScaleX(), test.x) << test.value;
        EXPECT_FLOAT_EQ(node->getScaleY(), test.y) << test.value;
    }
}

// 4294967296 is 2 to the 32nd power and does not fit an int; it is refused rather than cut down to
// its low bits, which would read as 0.
TEST_F(Keyframes, RotationMustBeWrittenAsAnInteger)
{
    struct Case {
        const char* value;
        bool accepted;
        int stored;
    };
    const std::vector<Case> cases = {
        {"90", true, 90}, {"-45", true, -45}, {"90.0", false, 0}, {"\"90\"", false, 0},
        {"null", false, 0}, {"4294967296", false, 0},
    };
    for (const Case& test : cases) {
        AAPActionRotate rotate;
        EXPECT_EQ(rotate.initWithJsonValue(keyframe("1", test.value)), test.accepted) << test.value;
        EXPECT_EQ(rotate.getRotate(), test.stored) << test.value;
        EXPECT_FLOAT_EQ(endStateOf(rotate.getActionWithPreviousProperty(nullptr, 1.0f))->getRotation(),
                        static_cast<float>(test.stored))
            << test.value;
    }
}

TEST_F(Keyframes, AnchorAndCameraXKeyframesAreReadThoughNoTrackPlaysThem)
{
    // Each row feeds one value to both kinds: the anchor wants an array of numbers, camera X a
    // single integer. 30.5 suits neither.
    struct Case {
        const char* value;
        bool anchorAccepted;
        float anchorX;
        float anchorY;
        bool cameraXAccepted;
        int cameraX;
    };
    const std::vector<Case> cases = {
        {"[0.25, 0.75]", true, 0.25f, 0.75f, false, 0},
        {"[0.5]", true, 0.5f, 0.0f, false, 0},
        {"[\"0.5\", 1]", false, 0.0f, 0.0f, false, 0},
        {"30", false, 0.0f, 0.0f, true, 30},
        {"30.5", false, 0.0f, 0.0f, false, 0},
    };
    for (const Case& test : cases) {
        AAPActionAnchorPoint anchor;
        EXPECT_EQ(anchor.initWithJsonValue(keyframe("0.5", test.value)), test.anchorAccepted) << test.value;
        EXPECT_FLOAT_EQ(anchor.getAnchorX(), test.anchorX) << test.value;
        EXPECT_FLOAT_EQ(anchor.getAnchorY(), test.anchorY) << test.value;
        // Null even for an accepted anchor keyframe, so a caller has to check the result before
        // using it.
        EXPECT_EQ(anchor.getActionWithPreviousProperty(nullptr, 1.0f), nullptr) << test.value;
        AAPActionCameraX cameraX;
        EXPECT_EQ(cameraX.initWithJsonValue(keyframe("0.5", test.value)), test.cameraXAccepted) << test.value;
        EXPECT_EQ(cameraX.getRotate(), test.cameraX) << test.value;
    }
    // The value survives a negative duration here as well.
    AAPActionCameraX cameraX;
    EXPECT_TRUE(cameraX.initWithJsonValue(keyframe("-1", "30")));
    EXPECT_EQ(cameraX.getRotate(), 30);
}

// A missing or negative duration is accepted as 0, while one of the wrong type refuses the whole
// keyframe. 1e300 is a valid JSON number but lies far beyond the largest float, about 3.4e38, and
// is refused too.
TEST_F(Keyframes, DurationIsSecondsAndAMissingOrNegativeOneIsZero)
{
    struct Case {
        const char* keyframe;
        bool accepted;
        float duration;
    };
    const std::vector<Case> cases = {
        {R"({"duration": 1.5, "value": 10})", true, 1.5f},
        {R"({"duration": 2, "value": 10})", true, 2.0f},
        {R"({"value": 10})", true, 0.0f},
        {R"({"duration": -1, "value": 10})", true, 0.0f},
        {R"({"duration": "1", "value": 10})", false, 0.0f},
        {R"({"duration": 1e300, "value": 10})", false, 0.0f},
        {R"([1, 10])", false, 0.0f},
    };
    for (const Case& test : cases) {
        AAPActionRotate rotate;
        EXPECT_EQ(rotate.initWithJsonValue(parseJson(test.keyframe)), test.accepted) << test.keyframe;
        EXPECT_FLOAT_EQ(rotate.getDuration(), test.duration) << test.keyframe;
        // The value 10 is readable in the object rows, yet a bad duration leaves it at 0: a
        // refusal stores nothing.
        EXPECT_EQ(rotate.getRotate(), test.accepted ? 10 : 0) << test.keyframe;
    }
}

TEST_F(Keyframes, ANegativeDurationKeepsTheKeyframesValue)
{
    AAPActionOpacity opacity;
    ASSERT_TRUE(opacity.initWithJsonValue(keyframe("-0.5", "50")));
    EXPECT_FLOAT_EQ(opacity.getDuration(), 0.0f);
    // With a duration of 0 the action still sets its value, 127 for 50 %.
    EXPECT_EQ(endStateOf(opacity.getActionWithPreviousProperty(nullptr, 1.0f))->getOpacity(), 127);
}

// `speed` is a factor on the duration, not a rate: 0.8 s becomes 1.6 s at 2 and 0.4 s at 0.5, so a
// larger number plays slower. Each kind of action applies it on its own, which is why all five are
// checked.
TEST_F(Keyframes, SpeedMultipliesEveryKindOfDuration)
{
    for (const float speed : {2.0f, 0.5f, 1.0f}) {
        AAPActionScale scale;
        AAPActionRotate rotate;
        AAPActionOpacity opacity;
        AAPActionCameraZ camera;
        AAPActionPosition position;
        scale.initWithDurationScaleXY(0.8f, 1.0f, 1.0f);
        rotate.initWithDurationRotate(0.8f, 10);
        opacity.initWithDurationOpacity(0.8f, 10);
        camera.initWithDurationRotate(0.8f, 10);
        position.initWithDurationAndPoints(0.8f, 1, 2, 1, 2, 1, 2);
        const std::vector<engine::FiniteTimeAction*> actions = {
            scale.getActionWithPreviousProperty(nullptr, speed),
            rotate.getActionWithPreviousProperty(nullptr, speed),
            opacity.getActionWithPreviousProperty(nullptr, speed),
            camera.getActionWithPreviousProperty(nullptr, speed),
            position.getActionWithPreviousProperty(nullptr, speed),
        };
        for (const engine::FiniteTimeAction* action : actions) {
            EXPECT_FLOAT_EQ(action->getDuration(), 0.8f * speed) << action->getDumpName() << " at speed " << speed;
        }
    }
}

// Keyframe values are absolute angles. Each segment starts at the previous keyframe's angle, so
// the track 0, 90, 45 gives the orbits 0 to 0, 0 to 90 and 90 to 45.
TEST_F(Keyframes, CameraZTrackOrbitsFromThePreviousAngle)
{
    const int values[] = {0, 90, 45};
    struct Orbit {
        float start;
        float end;
    };
    const Orbit expected[] = {{0.0f, 0.0f}, {0.0f, 90.0f}, {90.0f, 45.0f}};
    // Sized once and never grown, so the `previous` pointers into it stay valid.
    std::vector<AAPActionCameraZ> track(3);
    for (int index = 0; index < 3; ++index) {
        ASSERT_TRUE(track[index].initWithJsonValue(keyframe("1", std::to_string(values[index]))));
        const AAPActionCameraZ* previous = index == 0 ? nullptr : &track[index - 1];
        engine::FiniteTimeAction* orbit = track[index].getActionWithPreviousProperty(previous, 1.0f);
        // A new node for each segment: the start angle of 90 in the third one can therefore come
        // only from the previous keyframe, not from where the node was left.
        engine::Node* node = engine::Node::create();
        orbit->startWithTarget(node);
        // Progress 0 shows where the orbit begins, before the end is checked.
        orbit->update(0.0f);
        EXPECT_FLOAT_EQ(node->getCameraAngleZ(), expected[index].start) << "keyframe " << index;
        orbit->update(1.0f);
        EXPECT_FLOAT_EQ(node->getCameraAngleZ(), expected[index].end) << "keyframe " << index;
    }
}

// A segment is shaped by the outgoing handle of the previous point and the incoming handle of this
// one. Handles 1.1 off on both axes still count as lying on their points, while 2 off on a single
// axis, at either end, is enough for a curve.
TEST_F(Keyframes, PositionSegmentIsStraightOnlyWhenBothHandlesLieOnTheirPoints)
{
    struct Case {
        const char* what;
        engine::Vec2 previousOutgoing;
        engine::Vec2 incoming;
        const char* action;
    };
    // Previous point (0, 0), this point (100, 50); the handles are offsets from their points.
    const std::vector<Case> cases = {
        {"both on their points", {0.0f, 0.0f}, {0.0f, 0.0f}, "MoveTo"},
        {"both within 1.1", {1.1f, -1.1f}, {-1.1f, 1.1f}, "MoveTo"},
        {"incoming handle 2 off", {0.0f, 0.0f}, {2.0f, 0.0f}, "BezierTo"},
        {"outgoing handle 2 off", {0.0f, -2.0f}, {0.0f, 0.0f}, "BezierTo"},
    };
    for (const Case& test : cases) {
        AAPActionPosition previous;
        AAPActionPosition current;
        // After the duration come the point, its incoming handle and its outgoing handle, as x and
        // y pairs in absolute coordinates. The offsets of the table can be passed as they are here
        // because this point is (0, 0).
        previous.initWithDurationAndPoints(0.0f, 0, 0, 0, 0, test.previousOutgoing.x, test.previousOutgoing.y);
        // The point is added to the offset here. The outgoing handle sits on the point; it would
        // matter only to a following segment.
        current.initWithDurationAndPoints(1.0f, 100, 50, 100 + test.incoming.x, 50 + test.incoming.y, 100, 50);
        EXPECT_EQ(current.getActionWithPreviousProperty(&previous, 1.0f)->getDumpName(), test.action) << test.what;
        // A track's first keyframe moves straight from wherever the node stands.
        EXPECT_EQ(current.getActionWithPreviousProperty(nullptr, 1.0f)->getDumpName(), "MoveTo") << test.what;
    }
}

// In the JSON, "cp1" is the incoming handle and "cp2" the outgoing one, so the curve takes "cp2"
// of the previous keyframe and "cp1" of the current one.
TEST_F(Keyframes, CurvedSegmentFollowsTheCubicBezierOfTheHandles)
{
    AAPActionPosition previous;
    AAPActionPosition current;
    ASSERT_TRUE(previous.initWithJsonValue(parseJson(
        R"({"duration": 0, "value": {"startpos": {"x": 0, "y": 0}, "cp1": {"x": 0, "y": 0}, "cp2": {"x": 0, "y": 80}}})")));
    ASSERT_TRUE(current.initWithJsonValue(parseJson(
        R"({"duration": 1, "value": {"startpos": {"x": 100, "y": 0}, "cp1": {"x": 100, "y": 80}, "cp2": {"x": 100, "y": 0}}})")));
    engine::FiniteTimeAction* move = current.getActionWithPreviousProperty(&previous, 1.0f);
    engine::Node* node = engine::Node::create();
    move->startWithTarget(node);
    // Only inner points are tested, since a straight move would have the same ends. Halfway the
    // curve is at (50, 60), a straight move at (50, 0).
    for (const float t : {0.25f, 0.5f, 0.75f}) {
        move->update(t);
        // B(t) of the points (0,0), (0,80), (100,80), (100,0).
        const float rest = 1.0f - t;
        // The first point is (0, 0) and adds nothing. The second has x = 0 and the last y = 0,
        // which leaves two terms for each coordinate.
        const float x = 3 * t * t * rest * 100 + t * t * t * 100;
        const float y = 3 * t * rest * rest * 80 + 3 * t * t * rest * 80;
        EXPECT_NEAR(node->getPositionX(), x, 1e-3) << t;
        EXPECT_NEAR(node->getPositionY(), y, 1e-3) << t;
    }
}

// Absent parts read as 0, even the whole "value", but a part of the wrong kind refuses the
// keyframe.
TEST_F(Keyframes, PositionReadsMissingPointsAsZeroAndRefusesOtherKinds)
{
    struct Case {
        const char* keyframe;
        bool accepted;
        engine::Vec2 point;
    };
    const std::vector<Case> cases = {
        {R"({"duration": 1, "value": {"startpos": {"x": 3, "y": 4}}})", true, {3.0f, 4.0f}},
        {R"({"duration": 1, "value": {"startpos": {"y": 4}}})", true, {0.0f, 4.0f}},
        {R"({"duration": 1})", true, {0.0f, 0.0f}},
        {R"({"duration": 1, "value": 7})", false, {0.0f, 0.0f}},
        {R"({"duration": 1, "value": {"startpos": [3, 4]}})", false, {0.0f, 0.0f}},
        {R"({"duration": 1, "value": {"startpos": {"x": "3", "y": 4}}})", false, {0.0f, 0.0f}},
    };
    for (const Case& test : cases) {
        AAPActionPosition position;
        EXPECT_EQ(position.initWithJsonValue(parseJson(test.keyframe)), test.accepted) << test.keyframe;
        EXPECT_FLOAT_EQ(position.getCurrentX(), test.point.x) << test.keyframe;
        // In the last row "y" is a valid 4, but the string in "x" refuses the keyframe and both
        // coordinates stay 0.
        EXPECT_FLOAT_EQ(position.getCurrentY(), test.point.y) << test.keyframe;
    }
}
