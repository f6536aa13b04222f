#pragma once

#include <vector>

#include "engine/Vec2.h"

namespace engine {
class Node;
class Sprite;
class SpriteFrame;
}  // namespace engine

// Where the aim line's dots go along its corners: on each segment a dot at
// its start, dots at equal steps of two to four dot widths along its longer
// axis, and a dot at its end. When the segment is stepped at all, its last
// step lands on the end too, so an end carries two dots of its segment.
class DottedLine {
public:
    DottedLine() = delete;

    static std::vector<engine::Vec2> dotsAlong(const std::vector<engine::Vec2>& corners, float dotWidth);

    // Shows a dot of the frame at each point, at depth z under the parent.
    // The line is worked out again at every touch move, so the sprites of
    // `dots` (the parent's children) are moved and shown the frame rather
    // than made afresh; only the difference in number is added or removed.
    // A null frame takes every dot away.
    static void showDots(engine::Node& parent, int z, engine::SpriteFrame* frame,
                         const std::vector<engine::Vec2>& points, std::vector<engine::Sprite*>& dots);
};
