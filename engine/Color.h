/*
 * Colour values that compare channel by channel and can be built in constant expressions.
 */
#pragma once

#include <cstdint>

namespace engine {

// Colours as 8-bit channels; 255 is full intensity (and, for alpha, opaque).
struct Color3B {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;

    constexpr Color3B() = default;
    constexpr Color3B(std::uint8_t red, std::uint8_t green, std::uint8_t blue) : r(red), g(green), b(blue) {}

    constexpr bool operator==(const Color3B& other) const { return r == other.r && g == other.g && b == other.b; }
    constexpr bool operator!=(const Color3B& other) const { return !(*this == other); }

    static const Color3B WHITE;
    static const Color3B BLACK;
};

struct Color4B {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    // A default Color4B is black but fully transparent, so it differs from Color4B::BLACK, whose
    // alpha is 255.
    std::uint8_t a = 0;

    constexpr Color4B() = default;
    constexpr Color4B(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha)
        : r(red), g(green), b(blue), a(alpha)
    {
    }
    // Adds alpha to an opaque colour's channels: Color3B::WHITE with 128 gives 255, 255, 255, 128.
    constexpr Color4B(const Color3B& color, std::uint8_t alpha) : r(color.r), g(color.g), b(color.b), a(alpha) {}

    constexpr bool operator==(const Color4B& other) const
    {
        return r == other.r && g == other.g && b == other.b && a == other.a;
    }
    constexpr bool operator!=(const Color4B& other) const { return !(*this == other); }

    static const Color4B WHITE;
    static const Color4B BLACK;
};

// The constants are defined here because each struct is still incomplete inside its own body;
// inline lets several source files include this header without duplicate definitions.
inline const Color3B Color3B::WHITE{255, 255, 255};
inline const Color3B Color3B::BLACK{0, 0, 0};
inline const Color4B Color4B::WHITE{255, 255, 255, 255};
inline const Color4B Color4B::BLACK{0, 0, 0, 255};

}  // namespace engine
