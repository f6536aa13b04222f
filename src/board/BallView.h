#pragma once

#include "board/MapCoordinate.h"

class BoardView;
class LogicNode;

// What the board logic asks of a bubble's sprite. The play scene's Ball
// implements it; the board never reaches a sprite any other way, so it can
// be tested with recording fakes. Delays are in seconds from the call.
class BallView {
public:
    // The bubble field the sprite lies on; null for a sprite on none.
    virtual BoardView* getBallLayer() const = 0;

    // A score number at the ball.
    virtual void createScore(const char* text, float delay) = 0;
    // The clear burst of a colour; -1 shows none.
    virtual void createClearBoom(float delay, int colour) = 0;
    // The praise label of a shot's score.
    virtual void createFloatLabel(int score, float delay) = 0;
    // The current combo picture.
    virtual void createComboDelay(float delay) = 0;
    // A gold ball collected: the HUD pays its coins.
    virtual void createGoldEffect(float delay) = 0;
    // The paint ball's light.
    virtual void createDye() = 0;
    // The HUD's score bar and stars follow the level's score.
    virtual void updateScore() = 0;

    // Removed from the field after the delay.
    virtual void destroy(float delay) = 0;
    // Falls off the field after the delay.
    virtual void drop(float delay) = 0;
    // A push away from (shake) or toward (unshake) the source cell and back.
    virtual void shakeWithMapCoordinate(MapCoordinate source, float duration, float distance, float delay) = 0;
    virtual void unshakeWithMapCoordinate(MapCoordinate source, float duration, float distance, float delay) = 0;
    // A short bounce upward.
    virtual void reActionShake() = 0;
    // The cell's kind or colour changed: a sprite of what it is now fades in
    // and this one goes. Nothing may use this sprite after the call.
    virtual void changeBallTo(LogicNode* cell) = 0;

    // The trapped friend is freed: its picture goes and the level is won.
    virtual void gameWin() = 0;
    // A gold ball came near the bottom: its collection timer starts, once.
    virtual void goldEnterScreen(float value) = 0;

protected:
    // A sprite's life is its reference count, never the board's.
    virtual ~BallView() = default;
};
