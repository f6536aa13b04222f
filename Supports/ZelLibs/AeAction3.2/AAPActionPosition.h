#pragma once

#include "ZelLibs/AeAction3.2/AAPAction.h"
#include "engine/ActionInterval.h"
#include "engine/Vec2.h"

// A point of a position track with its incoming ("cp1") and outgoing ("cp2")
// handles, in the parent node's space.
class AAPActionPosition : public AAPAction {
public:
    // Handles within this distance of their point count as on it: the
    // exporter writes straight segments with handles that are off by rounding.
    static constexpr float kStraightTolerance = 1.1f;

    bool initWithDurationAndPoints(float duration, float currentX, float currentY, float beforeX, float beforeY,
                                   float afterX, float afterY);
    // "value" holds "startpos", "cp1" and "cp2", each with "x" and "y"; what
    // is missing reads as 0. False, storing nothing, for values of another kind.
    bool initWithJsonValue(const Json::Value& keyframe);

    // A move of duration × speed to this point: straight when both handles of
    // the segment lie on their points, else along the Bézier curve they make.
    engine::FiniteTimeAction* getActionWithPreviousProperty(const AAPActionPosition* previous, float speed) const;
    // A cubic Bézier move from wherever the node is when it starts.
    static engine::FiniteTimeAction* bezierTo(float time, const engine::Vec2& controlPoint1,
                                              const engine::Vec2& controlPoint2, const engine::Vec2& endPoint);

    float getCurrentX() const { return currentX; }
    float getCurrentY() const { return currentY; }
    float getBeforeX() const { return beforeX; }
    float getBeforeY() const { return beforeY; }
    float getAfterX() const { return afterX; }
    float getAfterY() const { return afterY; }

private:
    engine::Vec2 current() const { return {currentX, currentY}; }
    engine::Vec2 before() const { return {beforeX, beforeY}; }
    engine::Vec2 after() const { return {afterX, afterY}; }

    float currentX = 0.0f;
    float currentY = 0.0f;
    float beforeX = 0.0f;
    float beforeY = 0.0f;
    float afterX = 0.0f;
    float afterY = 0.0f;
};
