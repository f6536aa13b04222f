#pragma once

#include <json/value.h>

// One keyframe of a layer's track: how long the property takes to reach the
// keyframe's value from the keyframe before it. The kinds add the value and
// make the engine action.
class AAPAction {
public:
    bool initWithDuration(float duration);
    float getDuration() const { return duration; }

protected:
    // "duration" in seconds; a missing one is 0. False for text, a negative
    // time or one that does not fit a float: those are outside the format.
    static bool readDuration(const Json::Value& keyframe, float& result);

private:
    float duration = 0.0f;
};
