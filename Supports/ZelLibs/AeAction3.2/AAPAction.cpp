#include "ZelLibs/AeAction3.2/AAPAction.h"

#include "ZelLibs/AeAction3.2/AAJsonRead.h"

#include <algorithm>

bool AAPAction::initWithDuration(float newDuration)
{
    duration = newDuration;
    return true;
}

bool AAPAction::readDuration(const Json::Value& keyframe, float& result)
{
    if (!AAJsonRead::readFloatOrZero(AAJsonRead::member(keyframe, "duration"), result)) {
        return false;
    }
    // A keyframe cannot be reached before the one it follows; its value still counts.
    result = std::max(result, 0.0f);
    return true;
}

bool AAPAction::readDurationAndInteger(const Json::Value& keyframe, float& duration, int& value)
{
    return readDuration(keyframe, duration) && AAJsonRead::readInteger(AAJsonRead::member(keyframe, "value"), value);
}

bool AAPAction::readDurationAndPair(const Json::Value& keyframe, bool (*readElement)(const Json::Value&, float&),
                                    float& duration, float& x, float& y)
{
    return readDuration(keyframe, duration) &&
           AAJsonRead::readPair(AAJsonRead::member(keyframe, "value"), readElement, x, y);
}
