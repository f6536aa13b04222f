/*
 * Keeps an image as one flat byte array, four bytes to a pixel, and edits it in place. In an image
 * 10 pixels wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
 */
#include "engine/Image.h"

#include <algorithm>
#include <cstddef>

namespace engine {

namespace {

constexpr int kChannels = 4;

}  // namespace

// The bytes start at zero, transparent black. The sides are widened before multiplying, so neither
// may be negative.
Image::Image(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * kChannels)
{
}

Color4B Image::pixelAt(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return {};
    }
    const std::uint8_t* pixel = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * kChannels];
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

void Image::setPixel(int x, int y, const Color4B& color)
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    std::uint8_t* pixel = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * kChannels];
    pixel[0] = color.r;
    pixel[1] = color.g;
    pixel[2] = color.b;
    pixel[3] = color.a;
}

void Image::premultiplyAlpha()
{
    for (std::size_t index = 0; index < pixels_.size(); index += kChannels) {
        const unsigned alpha = pixels_[index + 3];
        for (std::size_t channel = 0; channel < 3; ++channel) {
            // Adding 127 rounds to the nearest value: 100 at alpha 129 gives 13027 / 255 = 51, not
            // 50. A second call would darken the colours again.
            pixels_[index + channel] = static_cast<std::uint8_t>((pixels_[index + channel] * alpha + 127) / 255);
        }
    }
}

void Image::flipVertically()
{
    const std::size_t rowBytes = static_cast<std::size_t>(width_) * kChannels;
    // With five rows, 0 swaps with 4 and 1 with 3, and the middle row stays.
    for (int top = 0, bottom = height_ - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(pixels_.begin() + static_cast<std::ptrdiff_t>(top * rowBytes),
                         pixels_.begin() + static_cast<std::ptrdiff_t>((top + 1) * rowBytes),
                         pixels_.begin() + static_cast<std::ptrdiff_t>(bottom * rowBytes));
    }
}

}  // namespace engine
