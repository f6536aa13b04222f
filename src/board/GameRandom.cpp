/*
 * Wraps the C library's process-wide generator, so all draws share one sequence and seeding
 * restarts it for each user.
 */
#include "board/GameRandom.h"

#include <algorithm>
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

int GameRandom::drawColour()
{
    constexpr int kBallColours = 7;
    // A draw of 0.5 gives 3.5, hence colour 3.
    return std::min(static_cast<int>(draw() * static_cast<float>(kBallColours)), kBallColours - 1);
}
