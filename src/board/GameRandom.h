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
    // A ball colour 0 to 6: a draw times 7, truncated, where a draw that
    // rounds to 1 gives 6 rather than the colourful ball's 7.
    static int drawColour();
};
