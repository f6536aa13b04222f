#pragma once

#include <cstdint>

namespace engine {

// The game's wall clock in whole seconds since the epoch (heart timer, random
// seeds). Tests and the host can pin it and move it.
class Clock {
public:
    static std::int64_t nowSeconds();

    static void setFixedTime(std::int64_t seconds);
    static void advance(std::int64_t seconds);
    static void useSystemTime();
    static bool isFixed();
};

}  // namespace engine
