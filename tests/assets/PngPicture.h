#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A PNG file decoded with libpng into 8-bit RGBA.
class PngPicture {
public:
    // False, with libpng's reason in `error`, when the file is not a whole PNG.
    bool load(const std::string& path, std::string& error);

    int width() const { return width_; }
    int height() const { return height_; }
    // Alpha of one pixel, 0 to 255.
    int alphaAt(int x, int y) const;
    // Red, green, blue and alpha of one pixel, 0 to 255 each.
    std::uint32_t rgbaAt(int x, int y) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> rgba_;
};
