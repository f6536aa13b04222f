#pragma once

#include "board/BallView.h"
#include "engine/Sprite.h"

class BoardView;
class LogicNode;

// The sprite of one bubble of the field. The board logic tells it what to
// show; it never decides anything about the board.
class Ball : public engine::Sprite, public BallView {
public:
    Ball() = default;

    void gameWin() override;

    // The cell or shot shown; its `ball` (or `bullet`) points back here.
    LogicNode* logicNode = nullptr;
    // The bubble field whose cells place this sprite; not owned.
    BoardView* ballLayer = nullptr;

protected:
    ~Ball() override = default;
};
