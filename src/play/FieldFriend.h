#pragma once

class AAObject;
class Ball;
class GameBallLayer;

// The trapped friend's idle loop: its animation, then the still ball for
// 6 s, again and again. Its state is the field's friend fields; this class
// holds only the behaviour, and lives as long as the field.
class FieldFriend {
public:
    explicit FieldFriend(GameBallLayer& field) : field(field) {}

    // The friend's ball has just been added to the field with this z order.
    void setUp(Ball* ball, int order);
    // The friend's row has come into view: the loop starts unless it runs.
    void showWhenRevealed();

private:
    void onFlounceFinished(AAObject* animation);
    void replayFlounce();

    GameBallLayer& field;
};
