/*
 * Stores a whole-degree angle read from a keyframe and turns it into a rotation that ends at that
 * angle.
 */
#include "ZelLibs/AeAction3.2/AAPActionRotate.h"

#include "engine/ActionInterval.h"

bool AAPActionRotate::initWithDurationRotate(float duration, int newRotate)
{
    initWithDuration(duration);
    rotate = newRotate;
    return true;
}

bool AAPActionRotate::initWithJsonValue(const Json::Value& keyframe)
{
    float duration = 0.0f;
    int value = 0;
    // The && leaves the stored angle alone when the duration or the integer cannot be read.
    return readDurationAndInteger(keyframe, duration, value) && initWithDurationRotate(duration, value);
}

engine::FiniteTimeAction* AAPActionRotate::getActionWithPreviousProperty(const AAPActionRotate* /*previous*/,
                                                                         float speed) const
{
    // The angle is the one to end at, not a step added to the previous keyframe's.
    return engine::RotateTo::create(getDuration() * speed, static_cast<float>(rotate));
}
