#include "ZelLibs/AeAction3.2/AAPActionCameraX.h"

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
    return readDurationAndInteger(keyframe, duration, value) && initWithDurationRotate(duration, value);
}
