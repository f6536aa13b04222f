#pragma once

#include "board/MapCoordinate.h"
#include "engine/Vec2.h"

class LogicNode;

// What the board logic asks of the bubble field: the boss, the mapping of a
// window point to a cell, new balls, and the field's reactions to a clear.
// The bubble field implements it; the board logic never draws.
class BoardView {
public:
    virtual ~BoardView() = default;

    virtual MapCoordinate getBossCoordinate() const = 0;
    // The boss anchor cell, whose colour is the boss colour; null without a boss.
    virtual LogicNode* getBossNode() const = 0;
    // Takes a strike from the boss; true when that beat it.
    virtual bool runBossHitAni(MapCoordinate hit, float duration, float distance, float delay) = 0;
    // The boss flinches at a contact that does not strike it.
    virtual void runBossShakeAni(MapCoordinate hit, float duration, float distance, float delay) = 0;
    // The cell whose hexagon holds a window point; it may lie outside the grid.
    virtual MapCoordinate getCoordinateOfWindowPoint(const engine::Vec2& windowPoint) const = 0;
    // The lowest occupied cell as the field last refreshed it; null on an empty board.
    virtual LogicNode* getLowestNode() const = 0;
    // A sprite for a cell that was just filled, growing in.
    virtual void addNewBallAt(LogicNode* cell) = 0;
    // A clearing shot lifts the field for a moment.
    virtual void mapUp() = 0;
    // Cells may have been emptied: the lowest ball, the cleared share and the
    // gold timers are refreshed.
    virtual void updateDeadNode() = 0;
};
