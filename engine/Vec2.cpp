/*
 * Computes the Vec2 results that need a square root or an absolute value.
 */
#include "engine/Vec2.h"

#include <cmath>

namespace engine {

float Vec2::length() const
{
    return std::sqrt(lengthSquared());
}

float Vec2::distance(const Vec2& other) const
{
    return (*this - other).length();
}

Vec2 Vec2::getNormalized() const
{
    const float size = length();
    // Dividing the zero vector by its length would give NaN coordinates.
    if (size == 0.0f) {
        return *this;
    }
    return *this / size;
}

bool Vec2::fuzzyEquals(const Vec2& other, float variance) const
{
    return std::fabs(x - other.x) <= variance && std::fabs(y - other.y) <= variance;
}

}  // namespace engine
