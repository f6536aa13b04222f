#pragma once

// What the board logic asks of a bubble's sprite. The play scene's Ball
// implements it; the board never reaches a sprite any other way, so it can
// be tested with recording fakes.
class BallView {
public:
    // The trapped friend is freed: its picture goes.
    virtual void gameWin() = 0;

protected:
    // A sprite's life is its reference count, never the board's.
    virtual ~BallView() = default;
};
