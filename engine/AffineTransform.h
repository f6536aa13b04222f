#pragma once

#include "engine/Rect.h"
#include "engine/Vec2.h"

namespace engine {

// A 2D affine map: x' = a x + c y + tx, y' = b x + d y + ty.
struct AffineTransform {
    float a = 1.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 1.0f;
    float tx = 0.0f;
    float ty = 0.0f;

    static AffineTransform translation(float x, float y);
    static AffineTransform scaling(float scaleX, float scaleY);
    // Positive degrees turn clockwise, as node rotations do.
    static AffineTransform clockwiseRotation(float degrees);
    // x' = x + tan(skewX) y, y' = tan(skewY) x + y; degrees.
    static AffineTransform skewing(float skewXDegrees, float skewYDegrees);

    Vec2 applyToPoint(const Vec2& point) const;
    // The smallest axis-aligned rectangle holding the transformed corners.
    Rect applyToRect(const Rect& rect) const;
    // An uninvertible (flattened) transform inverts to the identity, with a log line.
    AffineTransform getInverse() const;

    // (A * B) applied to p is A applied to (B applied to p).
    AffineTransform operator*(const AffineTransform& inner) const;
    bool operator==(const AffineTransform& other) const;
    bool operator!=(const AffineTransform& other) const { return !(*this == other); }

    static const AffineTransform IDENTITY;
};

inline const AffineTransform AffineTransform::IDENTITY{};

}  // namespace engine
