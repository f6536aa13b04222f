// Pictures are read from files the game ships or downloads into its writable
// folder: a damaged one must be refused with a reason, never read past its
// end or decoded into a buffer of the wrong size.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "FuzzWorkFolder.h"
#include "engine/Image.h"
#include "engine/PngCodec.h"

namespace {

std::string picturePath;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    picturePath = makeFuzzWorkFolder("png-fuzz") + "picture.png";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::ofstream(picturePath, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    engine::Image image;
    std::string error;
    if (engine::PngCodec::read(picturePath, image, error) &&
        image.getPixels().size() != static_cast<std::size_t>(image.getWidth()) * image.getHeight() * 4) {
        std::abort();
    }
    return 0;
}
