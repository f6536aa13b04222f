/*
 * Reads a point and its two handles from a keyframe and turns them into the move that ends at that
 * point. A segment's shape depends on two keyframes, the outgoing handle of the previous one and
 * the incoming handle of this one, so a track must be walked in order with each keyframe given its
 * predecessor.
 */
#include "ZelLibs/AeAction3.2/AAPActionPosition.h"

#include "ZelLibs/AeAction3.2/AAJsonRead.h"

bool AAPActionPosition::initWithDurationAndPoints(float duration, float newCurrentX, float newCurrentY,
                                                  float newBeforeX, float newBeforeY, float newAfterX,
                                                  float newAfterY)
{
    initWithDuration(duration);
    currentX = newCurrentX;
    currentY = newCurrentY;
    beforeX = newBeforeX;
    beforeY = newBeforeY;
    afterX = newAfterX;
    afterY = newAfterY;
    return true;
}

bool AAPActionPosition::initWithJsonValue(const Json::Value& keyframe)
{
    float duration = 0.0f;
    const Json::Value& value = AAJsonRead::member(keyframe, "value");
    float points[6] = {};
    // A null "value" is let through and leaves all six numbers at 0, while a string or an array is
    // refused. The pairs fill points in the order current, before, after, which the call below
    // relies on.
    if (!readDuration(keyframe, duration) || (!value.isNull() && !value.isObject()) ||
        !AAJsonRead::readPointOrZero(value, "startpos", points[0], points[1]) ||
        !AAJsonRead::readPointOrZero(value, "cp1", points[2], points[3]) ||
        !AAJsonRead::readPointOrZero(value, "cp2", points[4], points[5])) {
        return false;
    }
    return initWithDurationAndPoints(duration, points[0], points[1], points[2], points[3], points[4], points[5]);
}

engine::FiniteTimeAction* AAPActionPosition::getActionWithPreviousProperty(const AAPActionPosition* previous,
                                                                           float speed) const
{
    const float time = getDuration() * speed;
    // The null test must stay first, since previous is dereferenced behind it. A first keyframe
    // has no outgoing handle to start from, so its move is straight. A handle at (101, 50) for a
    // point at (100, 50) is 1 off and still counts as straight.
    const bool straight = previous == nullptr || (current().fuzzyEquals(before(), kStraightTolerance) &&
                                                  previous->current().fuzzyEquals(previous->after(),
                                                                                  kStraightTolerance));
    if (straight) {
        return engine::MoveTo::create(time, current());
    }
    return bezierTo(time, previous->after(), before(), current());
}

engine::FiniteTimeAction* AAPActionPosition::bezierTo(float time, const engine::Vec2& controlPoint1,
                                                      const engine::Vec2& controlPoint2,
                                                      const engine::Vec2& endPoint)
{
    engine::BezierConfig config;
    config.controlPoint_1 = controlPoint1;
    config.controlPoint_2 = controlPoint2;
    config.endPosition = endPoint;
    return engine::BezierTo::create(time, config);
}
