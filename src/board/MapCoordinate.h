#pragma once

// A cell of the board: column x, row y, row 0 at the bottom nearest the
// launcher. Coordinates outside the grid are legal values; lookups answer
// them with no cell.
struct MapCoordinate {
    int x = 0;
    int y = 0;

    constexpr bool operator==(const MapCoordinate& other) const { return x == other.x && y == other.y; }
    constexpr bool operator!=(const MapCoordinate& other) const { return !(*this == other); }
};

constexpr MapCoordinate makeMapCoordinate(int x, int y)
{
    return MapCoordinate{x, y};
}
