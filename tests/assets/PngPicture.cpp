/*
 * Decodes a PNG file with libpng's simplified interface into one block of RGBA bytes, from which
 * single pixels are then read by index.
 */
#include "PngPicture.h"

#include <png.h>

#include <cstring>

bool PngPicture::load(const std::string& path, std::string& error)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        error = path + ": " + image.message;
        return false;
    }
    // Set before the buffer is made, as PNG_IMAGE_SIZE depends on the format.
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        error = path + ": " + image.message;
        png_image_free(&image);
        return false;
    }
    // Reached after a full decode, so a failed load leaves the earlier picture as it was.
    width_ = static_cast<int>(image.width);
    height_ = static_cast<int>(image.height);
    rgba_ = std::move(pixels);
    return true;
}

int PngPicture::alphaAt(int x, int y) const
{
    return rgba_[(static_cast<std::size_t>(y) * width_ + x) * 4 + 3];
}

std::uint32_t PngPicture::rgbaAt(int x, int y) const
{
    // Four bytes a pixel, rows from the top. Red 174, green 69, blue 4 and alpha 255 give
    // 0xAE4504FF.
    const std::size_t first = (static_cast<std::size_t>(y) * width_ + x) * 4;
    std::uint32_t value = 0;
    for (std::size_t channel = 0; channel < 4; ++channel) {
        value = value << 8 | rgba_[first + channel];
    }
    return value;
}
