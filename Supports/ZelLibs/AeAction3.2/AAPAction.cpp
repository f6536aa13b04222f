#include "ZelLibs/AeAction3.2/AAPAction.h"

#include "ZelLibs/AeAction3.2/AAJsonRead.h"

bool AAPAction::initWithDuration(float newDuration)
{
    duration = newDuration;
    return true;
}

bool AAPAction::readDuration(const Json::Value& keyframe, float& result)
{
    return AAJsonRead::readFloatOrZero(AAJsonRead::member(keyframe, "duration"), result) && result >= 0.0f;
}
