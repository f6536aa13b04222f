/*
 * Shifts the current time by the local offset from UTC and divides it into whole days, rounding
 * down.
 */
#include "DayClock.h"

#include <ctime>

namespace gameserver {

std::int64_t DayClock::localToday()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const std::int64_t localSeconds = static_cast<std::int64_t>(now) + local.tm_gmtoff;
    constexpr std::int64_t secondsPerDay = 86400;
    // Plain division rounds towards zero, but -1 second must give day -1, not 0.
    return localSeconds >= 0 ? localSeconds / secondsPerDay : -((-localSeconds + secondsPerDay - 1) / secondsPerDay);
}

}  // namespace gameserver
