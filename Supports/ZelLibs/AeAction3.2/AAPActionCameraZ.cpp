#include "ZelLibs/AeAction3.2/AAPActionCameraZ.h"

#include "engine/ActionInterval.h"

bool AAPActionCameraZ::initWithDurationRotate(float duration, int newRotate)
{
    initWithDuration(duration);
    rotate = newRotate;
    return true;
}

bool AAPActionCameraZ::initWithJsonValue(const Json::Value& keyframe)
{
    float duration = 0.0f;
    int value = 0;
    return readDurationAndInteger(keyframe, duration, value) && initWithDurationRotate(duration, value);
}

engine::FiniteTimeAction* AAPActionCameraZ::getActionWithPreviousProperty(const AAPActionCameraZ* previous,
                                                                          float speed) const
{
    // The difference is taken in floats: two ints far apart would overflow.
    const float startAngle = previous == nullptr ? 0.0f : previous->getRotate();
    return engine::OrbitCamera::create(getDuration() * speed, 1.0f, 0.0f, startAngle, getRotate() - startAngle, 0.0f,
                                       0.0f);
}
