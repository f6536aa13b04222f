#pragma once

class GameBallLayer;
class LogicMap;

// The gold balls of a level: three plain balls of the lowest rows turn gold
// when the field is drawn, and those of the six rows from the lowest ball up
// start their timers.
class GoldBalls {
public:
    GoldBalls() = delete;

    // True on a level past the first ones when the band holds a ball.
    static bool areDue(const LogicMap& map, int lowestRow);
    // Every plain ball from the lowest ball's row up may turn; when fewer
    // than three are there, all of them do. The new balls join the field.
    static void convert(GameBallLayer& field, int lowestRow);
    static void startTimers(LogicMap& map, int lowestRow);
};
