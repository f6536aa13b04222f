#pragma once

#include <string>

#include "engine/Image.h"

namespace engine {

// PNG files to and from RGBA images, through libpng. Every colour type and
// depth is read as 8-bit RGBA.
class PngCodec {
public:
    // False, with the reason in `error`, for a missing, damaged or oversized file.
    static bool read(const std::string& path, Image& image, std::string& error);
    static bool write(const Image& image, const std::string& path, std::string& error);
};

}  // namespace engine
