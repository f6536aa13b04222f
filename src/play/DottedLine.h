#pragma once

#include <vector>

#include "engine/Vec2.h"

// Where the aim line's dots go along its corners: on each segment a dot at
// its start, dots at equal steps of two to four dot widths along its longer
// axis, and a dot at its end. When the segment is stepped at all, its last
// step lands on the end too, so an end carries two dots of its segment.
class DottedLine {
public:
    DottedLine() = delete;

    static std::vector<engine::Vec2> dotsAlong(const std::vector<engine::Vec2>& corners, float dotWidth);
};
