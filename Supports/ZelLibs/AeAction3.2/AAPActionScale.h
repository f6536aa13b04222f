#pragma once

#include "ZelLibs/AeAction3.2/AAPAction.h"
#include "engine/Action.h"

// A keyframe of a scale track; the file writes per cent, stored as factors.
class AAPActionScale : public AAPAction {
public:
    bool initWithDurationScaleXY(float duration, float scaleX, float scaleY);
    // "value" is an array [x %, y %]; a missing element reads as 0.
    bool initWithJsonValue(const Json::Value& keyframe);
    // A scale-to of duration × speed; the previous keyframe plays no part.
    engine::FiniteTimeAction* getActionWithPreviousProperty(const AAPActionScale* previous, float speed) const;

    float getScaleX() const { return scaleX; }
    float getScaleY() const { return scaleY; }

private:
    float scaleX = 0.0f;
    float scaleY = 0.0f;
};
