#pragma once

#include "board/MapCoordinate.h"
#include "engine/Vec2.h"

class LogicNode;

// What the board logic asks of the bubble field while it resolves a contact:
// the boss and the mapping of a window point to a cell. The bubble field
// implements it; the board logic never draws.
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
};
