/*
 * Gives points and directions componentwise arithmetic that works in constant expressions, plus
 * lengths and comparisons.
 */
#pragma once

namespace engine {

// A point or a direction in design units.
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float xValue, float yValue) : x(xValue), y(yValue) {}

    constexpr Vec2 operator+(const Vec2& other) const { return {x + other.x, y + other.y}; }
    constexpr Vec2 operator-(const Vec2& other) const { return {x - other.x, y - other.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float factor) const { return {x * factor, y * factor}; }
    // The divisor is not checked: zero gives infinity or NaN, so getNormalized tests the length
    // first.
    constexpr Vec2 operator/(float divisor) const { return {x / divisor, y / divisor}; }
    constexpr Vec2& operator+=(const Vec2& other)
    {
        x += other.x;
        y += other.y;
        return *this;
    }
    constexpr Vec2& operator-=(const Vec2& other)
    {
        x -= other.x;
        y -= other.y;
        return *this;
    }
    constexpr Vec2& operator*=(float factor)
    {
        x *= factor;
        y *= factor;
        return *this;
    }
    // Exact comparison: values that went through rounding can differ here yet match in
    // fuzzyEquals.
    constexpr bool operator==(const Vec2& other) const { return x == other.x && y == other.y; }
    constexpr bool operator!=(const Vec2& other) const { return !(*this == other); }

    float length() const;
    // Needs no square root; comparing it with a squared radius orders distances the same way.
    float lengthSquared() const { return x * x + y * y; }
    float distance(const Vec2& other) const;
    float dot(const Vec2& other) const { return x * other.x + y * other.y; }
    // The unit vector in the same direction; the zero vector stays zero.
    Vec2 getNormalized() const;
    // Each coordinate within `variance` of the other's, bounds included.
    bool fuzzyEquals(const Vec2& other, float variance) const;

    // Only declared here, as Vec2 is still incomplete inside its own body; the definitions follow
    // the struct.
    static const Vec2 ZERO;
    static const Vec2 ANCHOR_MIDDLE;
    static const Vec2 ANCHOR_BOTTOM_LEFT;
};

// `inline` lets several source files include this definition while the program has one object.
inline const Vec2 Vec2::ZERO{0.0f, 0.0f};
inline const Vec2 Vec2::ANCHOR_MIDDLE{0.5f, 0.5f};
inline const Vec2 Vec2::ANCHOR_BOTTOM_LEFT{0.0f, 0.0f};

}  // namespace engine
