#include "ZelLibs/AeAction3.2/AAPActionAnchorPoint.h"

#include "ZelLibs/AeAction3.2/AAJsonRead.h"

bool AAPActionAnchorPoint::initWithDurationAnchorXY(float duration, float newAnchorX, float newAnchorY)
{
    initWithDuration(duration);
    anchorX = newAnchorX;
    anchorY = newAnchorY;
    return true;
}

bool AAPActionAnchorPoint::initWithJsonValue(const Json::Value& keyframe)
{
    float duration = 0.0f;
    float x = 0.0f;
    float y = 0.0f;
    return readDurationAndPair(keyframe, AAJsonRead::readFloatOrZero, duration, x, y) &&
           initWithDurationAnchorXY(duration, x, y);
}

engine::FiniteTimeAction* AAPActionAnchorPoint::getActionWithPreviousProperty(
    const AAPActionAnchorPoint* /*previous*/, float /*speed*/) const
{
    return nullptr;
}
