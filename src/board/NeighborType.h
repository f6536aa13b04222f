#pragma once

// The six neighbours of a cell, in the order every search walks them.
enum NeighborType : int {
    NeighborUpperLeft = 0,
    NeighborUpperRight = 1,
    NeighborLeft = 2,
    NeighborRight = 3,
    NeighborLowerLeft = 4,
    NeighborLowerRight = 5,
};

constexpr int kNeighborTypeCount = 6;
