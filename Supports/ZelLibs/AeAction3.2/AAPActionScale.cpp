/*
 * Reads a pair of per cents as scale factors, stores them and plays them as a scaling to those
 * factors. The conversion sits in one local reader that is handed to the pair reading, so both
 * axes follow the same rules.
 */
#include "ZelLibs/AeAction3.2/AAPActionScale.h"

#include <cfloat>
#include <cmath>

#include "ZelLibs/AeAction3.2/AAJsonRead.h"
#include "engine/ActionInterval.h"

namespace {

// Null gives factor 0, another non-number fails, and 150 gives 1.5.
bool readFactor(const Json::Value& percent, float& factor)
{
    double value = 0.0;
    if (!percent.isNull() && !AAJsonRead::readNumber(percent, value)) {
        return false;
    }
    const double divided = value / 100.0;
    // Tested while still a double, because converting a value beyond float's range is undefined
    // behaviour.
    if (std::fabs(divided) > static_cast<double>(FLT_MAX)) {
        return false;
    }
    factor = static_cast<float>(divided);
    return true;
}

}  // namespace

bool AAPActionScale::initWithDurationScaleXY(float duration, float newScaleX, float newScaleY)
{
    initWithDuration(duration);
    scaleX = newScaleX;
    scaleY = newScaleY;
    return true;
}

bool AAPActionScale::initWithJsonValue(const Json::Value& keyframe)
{
    float duration = 0.0f;
    float x = 0.0f;
    float y = 0.0f;
    return readDurationAndPair(keyframe, readFactor, duration, x, y) && initWithDurationScaleXY(duration, x, y);
}

engine::FiniteTimeAction* AAPActionScale::getActionWithPreviousProperty(const AAPActionScale* /*previous*/,
                                                                        float speed) const
{
    return engine::ScaleTo::create(getDuration() * speed, scaleX, scaleY);
}
