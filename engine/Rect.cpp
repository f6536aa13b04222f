/*
 * Overlap, containment and union tests built on the edge getters of Rect.
 */
#include "engine/Rect.h"

#include <algorithm>

namespace engine {

bool Rect::containsPoint(const Vec2& point) const
{
    return point.x >= getMinX() && point.x <= getMaxX() && point.y >= getMinY() && point.y <= getMaxY();
}

// The rectangles are apart only if one ends before the other begins on some axis; touching edges
// therefore count as intersecting.
bool Rect::intersectsRect(const Rect& other) const
{
    return !(getMaxX() < other.getMinX() || other.getMaxX() < getMinX() || getMaxY() < other.getMinY() ||
             other.getMaxY() < getMinY());
}

// (0, 0, 10, 10) and (20, 5, 10, 10) give (0, 0, 30, 15). An empty rectangle still contributes its
// origin.
Rect Rect::unionWithRect(const Rect& other) const
{
    const float minX = std::min(getMinX(), other.getMinX());
    const float minY = std::min(getMinY(), other.getMinY());
    const float maxX = std::max(getMaxX(), other.getMaxX());
    const float maxY = std::max(getMaxY(), other.getMaxY());
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

}  // namespace engine
