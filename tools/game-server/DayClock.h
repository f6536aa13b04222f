#pragma once

#include <cstdint>

namespace gameserver {

// Days of the server's calendar, for the sign-in and the daily video limits.
class DayClock {
public:
    // Days since 1970-01-01 in local time, so a day turns at local midnight.
    static std::int64_t localToday();
};

}  // namespace gameserver
