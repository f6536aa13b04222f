#include "ZelLibs/AeAction3.2/AAPActionCameraX.h"

#include "ZelLibs/AeAction3.2/AAJsonRead.h"

bool AAPActionCameraX::initWithDurationRotate(float duration, int newRotate)
{
    initWithDuration(duration);
    rotate = newRotate;
    return true;
}

bool AAPActionCameraX::initWithJsonValue(const Json::Value& keyframe)
{
    float duration = 0.0f;
    int value = 0;
    if (!readDuration(keyframe, duration) || !AAJsonRead::readInteger(AAJsonRead::member(keyframe, "value"), value)) {
        return false;
    }
    return initWithDurationRotate(duration, value);
}
