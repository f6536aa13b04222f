/*
 * Reads and writes PNG files through libpng's simplified API, in which one png_image carries the
 * header, the state and the error text. Reading goes in two stages, so the size from the header is
 * checked before memory for the pixels is allocated.
 */
#include "engine/PngCodec.h"

#include <png.h>

namespace engine {

namespace {

// Larger than any picture a phone game ships; a header claiming more is damage.
constexpr png_uint_32 kMaxSide = 16384;

}  // namespace

bool PngCodec::read(const std::string& path, Image& image, std::string& error)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&png, path.c_str()) == 0) {
        error = png.message;
        return false;
    }
    // At the limit, 16384 x 16384 x 4 bytes already come to 1 GiB of pixels.
    if (png.width == 0 || png.height == 0 || png.width > kMaxSide || png.height > kMaxSide) {
        error = "size " + std::to_string(png.width) + "x" + std::to_string(png.height) + " out of range";
        // A successful begin holds libpng state that must be freed when the read stops before
        // finishing.
        png_image_free(&png);
        return false;
    }
    // Set after begin, which fills in the file's own format; changing it makes libpng convert
    // while decoding.
    png.format = PNG_FORMAT_RGBA;
    // Decoding into a local leaves the caller's image untouched on failure.
    Image decoded(static_cast<int>(png.width), static_cast<int>(png.height));
    if (png_image_finish_read(&png, nullptr, decoded.getPixels().data(), 0, nullptr) == 0) {
        error = png.message;
        png_image_free(&png);
        return false;
    }
    image = std::move(decoded);
    return true;
}

bool PngCodec::write(const Image& image, const std::string& path, std::string& error)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.getWidth());
    png.height = static_cast<png_uint_32>(image.getHeight());
    png.format = PNG_FORMAT_RGBA;
    if (png_image_write_to_file(&png, path.c_str(), 0, image.getPixels().data(), 0, nullptr) == 0) {
        error = png.message;
        return false;
    }
    return true;
}

}  // namespace engine
