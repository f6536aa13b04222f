#pragma once

#include "board/MapCoordinate.h"
#include "board/NeighborType.h"
#include "engine/Vec2.h"

// The distance of two points: squares and sum in single precision, the root
// in double precision.
float pointDistance(const engine::Vec2& a, const engine::Vec2& b);

// The board's hexagonal geometry on logical cell centres, with the tuning's
// bubble radius R and row unit s. Odd rows sit one radius right of even rows;
// rows are 3s apart, so every neighbour lies 2R away.
class HexGrid {
public:
    // A negative row counts as odd.
    static bool isOddRow(int row);
    // The neighbour's coordinate, inside the grid or not.
    static MapCoordinate neighborOf(MapCoordinate cell, NeighborType type);
    static engine::Vec2 logicalCentreOf(MapCoordinate cell);
};
