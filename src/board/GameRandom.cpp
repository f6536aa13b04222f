#include "board/GameRandom.h"

#include <cstdlib>

#include "engine/Clock.h"

void GameRandom::seed(long seed)
{
    srand48(seed);
}

void GameRandom::seedWithClock()
{
    seed(static_cast<long>(engine::Clock::nowSeconds()));
}

float GameRandom::draw()
{
    constexpr float kGeneratorRange = 2147483648.0f;  // 2^31
    return static_cast<float>(lrand48()) / kGeneratorRange;
}
