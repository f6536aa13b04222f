/*
 * Holds a picture that comes from a PNG file or from pixels already in memory. For a file, only
 * the header is read at first, which is enough for the size; the pixels are decoded at the first
 * getImage call. Both ways leave premultiplied pixels, and decodeAttempted_ tells getImage whether
 * the file still has to be read.
 */
#include "engine/Texture2D.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/PngCodec.h"

namespace engine {

namespace {

// Signature (8 bytes), then the IHDR chunk: length (4), type (4), width (4), height (4).
constexpr std::size_t kHeaderBytes = 24;
constexpr std::array<unsigned char, 8> kPngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// PNG dimensions are positive 31-bit numbers.
constexpr std::uint32_t kMaxDimension = 0x7fffffffu;

// Builds the number from bytes, whatever the machine's own byte order: 00 00 01 00 gives 256.
std::uint32_t readBigEndian32(const unsigned char* bytes)
{
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) |
           std::uint32_t{bytes[3]};
}

}  // namespace

bool Texture2D::initWithPngFile(const std::string& path)
{
    std::array<unsigned char, kHeaderBytes> header{};
    std::ifstream file(path, std::ios::binary);
    // A file shorter than the header fails here as well, since read must deliver all the bytes.
    if (!file || !file.read(reinterpret_cast<char*>(header.data()), header.size())) {
        log("Texture2D: cannot read a PNG header from \"%s\"", path.c_str());
        return false;
    }
    if (std::memcmp(header.data(), kPngSignature.data(), kPngSignature.size()) != 0 ||
        std::memcmp(header.data() + 12, "IHDR", 4) != 0) {
        log("Texture2D: \"%s\" is not a PNG picture", path.c_str());
        return false;
    }
    const std::uint32_t width = readBigEndian32(header.data() + 16);
    const std::uint32_t height = readBigEndian32(header.data() + 20);
    // The upper limit also makes the casts to int below lossless. The members are set only after
    // this last check, so a refused file changes none of them.
    if (width == 0 || height == 0 || width > kMaxDimension || height > kMaxDimension) {
        log("Texture2D: \"%s\" has an invalid size %ux%u", path.c_str(), width, height);
        return false;
    }
    pixelsWide_ = static_cast<int>(width);
    pixelsHigh_ = static_cast<int>(height);
    path_ = path;
    return true;
}

bool Texture2D::initWithImage(Image premultiplied, const std::string& name)
{
    if (premultiplied.isEmpty()) {
        log("Texture2D: \"%s\" has no pixels", name.c_str());
        return false;
    }
    pixelsWide_ = premultiplied.getWidth();
    pixelsHigh_ = premultiplied.getHeight();
    path_ = name;
    image_ = std::move(premultiplied);
    // The name need not be a file, so getImage must not try to decode it over these pixels.
    decodeAttempted_ = true;
    gpuTexture_->invalidate();
    return true;
}

const Image& Texture2D::getImage()
{
    if (!decodeAttempted_) {
        // Set before the attempt, so a file that cannot be decoded is tried and logged once, not
        // at every call.
        decodeAttempted_ = true;
        std::string error;
        if (PngCodec::read(path_, image_, error)) {
            image_.premultiplyAlpha();
        } else {
            log("Texture2D: cannot decode \"%s\": %s", path_.c_str(), error.c_str());
        }
    }
    return image_;
}

Size Texture2D::getContentSizeInPixels() const
{
    return Size(static_cast<float>(pixelsWide_), static_cast<float>(pixelsHigh_));
}

Size Texture2D::getContentSize() const
{
    // At a scale factor of 2, a texture 512 pixels wide measures 256 design units.
    return getContentSizeInPixels() / Director::getInstance()->getContentScaleFactor();
}

}  // namespace engine
