#pragma once

// The game's draws: the C library's 48-bit generator, as the levels were
// tuned with it. Fixed seeds give fixed boards, which the tests rely on.
class GameRandom {
public:
    static void seed(long seed);
    // The board seeds with the game clock's second when a map loads.
    static void seedWithClock();
    // lrand48() / 2^31 in single precision: from 0 up to 1, where the top few
    // values of the generator round to exactly 1.
    static float draw();
};
