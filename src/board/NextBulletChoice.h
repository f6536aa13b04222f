#pragma once

#include <vector>

class LogicMap;

// The colour of the next plain ball the launcher loads: drawn among the
// colours still present near the bottom of the board, so that the player is
// dealt colours that can still be matched. Each choice takes two numbers from
// the game's generator.
class NextBulletChoice {
public:
    // Colour 0 to 6. No colour left to deal latches the round phase to 3 and
    // deals colour 0, 3 or 4.
    static int drawColour(const LogicMap& map);
    // The colours 0 to 6 of the plain, spreading and paint balls and the boss
    // anchor from the lowest ball up ten rows, in ascending order.
    static std::vector<int> coloursNearBottom(const LogicMap& map);
};
