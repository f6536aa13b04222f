#pragma once

#include "ZelLibs/AeAction3.2/AAPAction.h"
#include "engine/Action.h"

// A keyframe of a camera-z track: the angle, in whole degrees, of the
// camera's orbit about the z axis (a card flip).
class AAPActionCameraZ : public AAPAction {
public:
    bool initWithDurationRotate(float duration, int rotate);
    // "value" must be written as an integer.
    bool initWithJsonValue(const Json::Value& keyframe);
    // An orbit of duration × speed from the previous keyframe's angle (0 for
    // the first) to this one's.
    engine::FiniteTimeAction* getActionWithPreviousProperty(const AAPActionCameraZ* previous, float speed) const;

    float getRotate() const { return static_cast<float>(rotate); }

private:
    int rotate = 0;
};
