#pragma once

#include "ZelLibs/AeAction3.2/AAPAction.h"
#include "engine/Action.h"

// A keyframe of the anchor point; the file format defines it, but the anchor
// is never animated.
class AAPActionAnchorPoint : public AAPAction {
public:
    bool initWithDurationAnchorXY(float duration, float anchorX, float anchorY);
    // "value" is an array [x, y]; a missing element reads as 0.
    bool initWithJsonValue(const Json::Value& keyframe);
    // None: the anchor stays as the layer's initial state set it.
    engine::FiniteTimeAction* getActionWithPreviousProperty(const AAPActionAnchorPoint* previous, float speed) const;

    float getAnchorX() const { return anchorX; }
    float getAnchorY() const { return anchorY; }

private:
    float anchorX = 0.0f;
    float anchorY = 0.0f;
};
