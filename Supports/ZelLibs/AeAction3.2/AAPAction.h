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
    // "duration" in seconds; a missing or negative one is 0. False for text
    // or a time that does not fit a float: those are outside the format.
    static bool readDuration(const Json::Value& keyframe, float& result);
    // The duration and a "value" written as an integer.
    static bool readDurationAndInteger(const Json::Value& keyframe, float& duration, int& value);
    // The duration and a "value" array [x, y], each element read by `readElement`.
    static bool readDurationAndPair(const Json::Value& keyframe, bool (*readElement)(const Json::Value&, float&),
                                    float& duration, float& x, float& y);

private:
    float duration = 0.0f;
};
