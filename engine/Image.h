#pragma once

#include <cstdint>
#include <vector>

#include "engine/Color.h"

namespace engine {

// Pixels in memory: 8-bit RGBA, rows from the top, tightly packed.
class Image {
public:
    Image() = default;
    Image(int width, int height);

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    bool isEmpty() const { return pixels_.empty(); }
    const std::vector<std::uint8_t>& getPixels() const { return pixels_; }
    std::vector<std::uint8_t>& getPixels() { return pixels_; }

    // (0, 0) is the top-left pixel; a point outside reads as transparent black.
    Color4B pixelAt(int x, int y) const;
    void setPixel(int x, int y, const Color4B& color);
    // Colour channels multiplied by alpha, the form the default blend function expects.
    void premultiplyAlpha();
    // Upside down: GL reads its rows from the bottom.
    void flipVertically();

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace engine
