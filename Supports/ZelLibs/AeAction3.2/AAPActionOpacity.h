#pragma once

#include "ZelLibs/AeAction3.2/AAPAction.h"
#include "engine/Action.h"

// A keyframe of an opacity track; the file writes per cent, stored as 0 to 255.
class AAPActionOpacity : public AAPAction {
public:
    bool initWithDurationOpacity(float duration, int opacity);
    // "value" must be written as an integer; per cents outside 0 to 100 are
    // clamped there, so they never wrap round to the other end.
    bool initWithJsonValue(const Json::Value& keyframe);
    // A fade-to of duration × speed; the previous keyframe plays no part.
    engine::FiniteTimeAction* getActionWithPreviousProperty(const AAPActionOpacity* previous, float speed) const;

    int getOpacity() const { return opacity; }
    // 0 to 255 of a per cent: 100 is 255, 50 is 127 (truncated).
    static int opacityOfPercent(double percent);

private:
    int opacity = 0;
};
