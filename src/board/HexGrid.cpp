/*
 * Turns cell coordinates into neighbours and logical centres, with the parity of the row deciding
 * the sideways shift in both.
 */
#include "board/HexGrid.h"

#include <cmath>

#include "foundation/ConfigUtility.h"

float pointDistance(const engine::Vec2& a, const engine::Vec2& b)
{
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const float sum = dx * dx + dy * dy;
    return static_cast<float>(std::sqrt(static_cast<double>(sum)));
}

bool HexGrid::isOddRow(int row)
{
    // The sign is tested first because -1 % 2 is -1 in C++; this makes -2 odd as well.
    return row < 0 || row % 2 == 1;
}

MapCoordinate HexGrid::neighborOf(MapCoordinate cell, NeighborType type)
{
    // The diagonal neighbours of an odd row are one column further right.
    const int shift = isOddRow(cell.y) ? 1 : 0;
    // From (3, 2), an even row, the upper left is (2, 3); from (3, 3), an odd row, it is (3, 4).
    switch (type) {
    case NeighborUpperLeft:
        return makeMapCoordinate(cell.x - 1 + shift, cell.y + 1);
    case NeighborUpperRight:
        return makeMapCoordinate(cell.x + shift, cell.y + 1);
    case NeighborLeft:
        return makeMapCoordinate(cell.x - 1, cell.y);
    case NeighborRight:
        return makeMapCoordinate(cell.x + 1, cell.y);
    case NeighborLowerLeft:
        return makeMapCoordinate(cell.x - 1 + shift, cell.y - 1);
    case NeighborLowerRight:
        return makeMapCoordinate(cell.x + shift, cell.y - 1);
    }
    // A type outside the six directions gives the cell itself.
    return cell;
}

engine::Vec2 HexGrid::logicalCentreOf(MapCoordinate cell)
{
    const ConfigUtility* config = ConfigUtility::getInstence();
    const float radius = config->ballRadius;
    const float twiceColumn = 2.0f * static_cast<float>(cell.x) * radius;
    // With a radius of 10, column 3 lies at 55 in an even row and at 65 in an odd one.
    const float x = isOddRow(cell.y) ? twiceColumn + radius / 2.0f : twiceColumn - radius / 2.0f;
    return engine::Vec2(x, 3.0f * static_cast<float>(cell.y) * config->rowUnit);
}
