/*
 * Builds and applies 2D affine maps held as six floats, where x' = a*x + c*y + tx and y' = b*x +
 * d*y + ty. The factories, the product and the inverse all fill the fields in the order a, b, c,
 * d, tx, ty, so a change to that layout must reach each of them.
 */
#include "engine/AffineTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace engine {

namespace {

constexpr float kRadiansPerDegree = 3.14159265358979323846f / 180.0f;

}  // namespace

AffineTransform AffineTransform::translation(float x, float y)
{
    return {1.0f, 0.0f, 0.0f, 1.0f, x, y};
}

AffineTransform AffineTransform::scaling(float scaleX, float scaleY)
{
    return {scaleX, 0.0f, 0.0f, scaleY, 0.0f, 0.0f};
}

// With y pointing up, 90 degrees gives b = -1 and c = 1, which takes (1, 0) to (0, -1).
AffineTransform AffineTransform::clockwiseRotation(float degrees)
{
    const float radians = degrees * kRadiansPerDegree;
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    return {cosine, -sine, sine, cosine, 0.0f, 0.0f};
}

AffineTransform AffineTransform::skewing(float skewXDegrees, float skewYDegrees)
{
    return {1.0f, std::tan(skewYDegrees * kRadiansPerDegree), std::tan(skewXDegrees * kRadiansPerDegree), 1.0f,
            0.0f, 0.0f};
}

Vec2 AffineTransform::applyToPoint(const Vec2& point) const
{
    return {a * point.x + c * point.y + tx, b * point.x + d * point.y + ty};
}

Rect AffineTransform::applyToRect(const Rect& rect) const
{
    // A turn or a negative scale can make any corner the extreme one, so all four are mapped and
    // the upright box around them is returned.
    const Vec2 corners[] = {
        applyToPoint({rect.getMinX(), rect.getMinY()}),
        applyToPoint({rect.getMaxX(), rect.getMinY()}),
        applyToPoint({rect.getMinX(), rect.getMaxY()}),
        applyToPoint({rect.getMaxX(), rect.getMaxY()}),
    };
    float minX = corners[0].x;
    float maxX = corners[0].x;
    float minY = corners[0].y;
    float maxY = corners[0].y;
    for (const Vec2& corner : corners) {
        minX = std::min(minX, corner.x);
        maxX = std::max(maxX, corner.x);
        minY = std::min(minY, corner.y);
        maxY = std::max(maxY, corner.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

AffineTransform AffineTransform::getInverse() const
{
    const float determinant = a * d - b * c;
    // Dividing by zero would fill the result with infinities or NaN; callers get the identity
    // instead.
    if (determinant == 0.0f) {
        log("AffineTransform::getInverse: transform is flat (scale 0?), using the identity");
        return IDENTITY;
    }
    const float inverse = 1.0f / determinant;
    return {d * inverse,
            -b * inverse,
            -c * inverse,
            a * inverse,
            (c * ty - d * tx) * inverse,
            (b * tx - a * ty) * inverse};
}

// The right operand acts first: translation(10, 0) * scaling(2, 2) takes (1, 0) to (12, 0), the
// reverse order to (22, 0).
AffineTransform AffineTransform::operator*(const AffineTransform& inner) const
{
    return {a * inner.a + c * inner.b,
            b * inner.a + d * inner.b,
            a * inner.c + c * inner.d,
            b * inner.c + d * inner.d,
            a * inner.tx + c * inner.ty + tx,
            b * inner.tx + d * inner.ty + ty};
}

bool AffineTransform::operator==(const AffineTransform& other) const
{
    // Exact comparison, so transforms that differ only by rounding are unequal.
    return a == other.a && b == other.b && c == other.c && d == other.d && tx == other.tx && ty == other.ty;
}

}  // namespace engine
