/*
 * Reads whole seconds from the system clock, or from a pinned value shared by all callers once one
 * is set.
 */
#include "engine/Clock.h"

#include <atomic>
#include <ctime>

namespace engine {

namespace {

std::atomic<bool> fixed{false};
std::atomic<std::int64_t> fixedSeconds{0};

}  // namespace

std::int64_t Clock::nowSeconds()
{
    if (fixed) {
        return fixedSeconds;
    }
    return static_cast<std::int64_t>(std::time(nullptr));
}

void Clock::setFixedTime(std::int64_t seconds)
{
    // Stored before the flag, so a reader that finds the clock fixed also finds this value.
    fixedSeconds = seconds;
    fixed = true;
}

void Clock::advance(std::int64_t seconds)
{
    if (!fixed) {
        setFixedTime(nowSeconds());
    }
    fixedSeconds += seconds;
}

void Clock::useSystemTime()
{
    fixed = false;
}

bool Clock::isFixed()
{
    return fixed;
}

}  // namespace engine
