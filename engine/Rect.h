/*
 * Stores a rectangle as origin and size and derives its edges and centre on demand, so they follow
 * any change to the two fields. The edge tests expect a width and height that are not negative.
 */
#pragma once

#include "engine/Size.h"
#include "engine/Vec2.h"

namespace engine {

// An axis-aligned rectangle: origin is its lower-left corner.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height) : origin(x, y), size(width, height) {}
    constexpr Rect(const Vec2& originValue, const Size& sizeValue) : origin(originValue), size(sizeValue) {}

    float getMinX() const { return origin.x; }
    float getMidX() const { return origin.x + size.width / 2.0f; }
    float getMaxX() const { return origin.x + size.width; }
    float getMinY() const { return origin.y; }
    float getMidY() const { return origin.y + size.height / 2.0f; }
    float getMaxY() const { return origin.y + size.height; }

    // Edges count as inside.
    bool containsPoint(const Vec2& point) const;
    // True for rectangles that merely share an edge or a corner.
    bool intersectsRect(const Rect& other) const;
    // The smallest rectangle holding both.
    Rect unionWithRect(const Rect& other) const;

    bool operator==(const Rect& other) const { return origin == other.origin && size == other.size; }
    bool operator!=(const Rect& other) const { return !(*this == other); }

    static const Rect ZERO;
};

// Defined outside the struct because Rect is still incomplete inside its own body; `inline` lets
// many source files include the one definition.
inline const Rect Rect::ZERO{0.0f, 0.0f, 0.0f, 0.0f};

}  // namespace engine
