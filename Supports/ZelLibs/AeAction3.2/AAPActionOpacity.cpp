/*
 * Converts a keyframe's per cent into an opacity of 0 to 255, and at play time into a fade to that
 * value. Reading from JSON ends in the same setter that code can call directly.
 */
#include "ZelLibs/AeAction3.2/AAPActionOpacity.h"

#include <algorithm>
#include <cstdint>

#include "engine/ActionInterval.h"

int AAPActionOpacity::opacityOfPercent(double percent)
{
    const double clamped = std::clamp(percent, 0.0, 100.0);
    return static_cast<int>(clamped / 100.0 * 255.0);
}

bool AAPActionOpacity::initWithDurationOpacity(float duration, int newOpacity)
{
    initWithDuration(duration);
    opacity = newOpacity;
    return true;
}

bool AAPActionOpacity::initWithJsonValue(const Json::Value& keyframe)
{
    float duration = 0.0f;
    int percent = 0;
    // The && stores the opacity only once both reads have succeeded.
    return readDurationAndInteger(keyframe, duration, percent) &&
           initWithDurationOpacity(duration, opacityOfPercent(percent));
}

engine::FiniteTimeAction* AAPActionOpacity::getActionWithPreviousProperty(const AAPActionOpacity* /*previous*/,
                                                                          float speed) const
{
    // The setter stores its argument unchecked; without this clamp the 8-bit cast would turn 300
    // into 44.
    return engine::FadeTo::create(getDuration() * speed, static_cast<std::uint8_t>(std::clamp(opacity, 0, 255)));
}
