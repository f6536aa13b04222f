#pragma once

class BallView;
class LogicNode;

// What a cleared ball pays into the round counters and shows at its ball:
// its score number and burst, and for the shot's own ball the rebound bonus,
// the praise label, the combo picture and the field's lift.
class ClearScore {
public:
    // Points per ball of a clear, before the combo multiplies them.
    static constexpr int kBallPoints = 100;
    // The shot's own score waits for the group's.
    static constexpr float kShotScoreDelay = 0.4f;

    ClearScore() = delete;

    // Points of the index-th ball of a clear at the current combo level: the
    // first two count one unit, then each one unit more than the one before.
    static int pointsOf(int index);
    static void payShotOwnBall(const LogicNode* cell, BallView* ball, float delay);
    static void payClearedBall(const LogicNode* cell, BallView* ball, int score, float scoreDelay, float burstDelay);
    // A clear without score: a burst, and the gold a plain shot collects.
    static void showUnpaidClear(const LogicNode* cell, const LogicNode* source, BallView* ball, float delay);

private:
    // The level's score and the shot's, and the HUD that shows them.
    static void pay(int score, BallView* ball);
};
