#pragma once

#include "ZelLibs/AeAction3.2/AAPAction.h"
#include "engine/Action.h"

// A keyframe of a rotation track, in whole degrees.
class AAPActionRotate : public AAPAction {
public:
    bool initWithDurationRotate(float duration, int rotate);
    // "value" must be written as an integer.
    bool initWithJsonValue(const Json::Value& keyframe);
    // A rotate-to of duration × speed; the previous keyframe plays no part.
    engine::FiniteTimeAction* getActionWithPreviousProperty(const AAPActionRotate* previous, float speed) const;

    int getRotate() const { return rotate; }

private:
    int rotate = 0;
};
