#pragma once

#include <memory>
#include <string>

#include "engine/GpuTexture.h"
#include "engine/Image.h"
#include "engine/Ref.h"
#include "engine/Size.h"

namespace engine {

// A picture the engine knows by its size, and by its pixels once something
// draws it. Layout needs only the size, which comes from the PNG header; the
// pixels are decoded on first use (or ahead, off the main thread, by an
// asynchronous load) and kept with their colours premultiplied by alpha.
class Texture2D : public Ref {
public:
    // Reads the header of the PNG at `path`; false, with a log line, when the
    // file is missing or is no PNG.
    bool initWithPngFile(const std::string& path);
    // Pixels made in memory, premultiplied; `name` stands for the path.
    bool initWithImage(Image premultiplied, const std::string& name);

    // The pixels, decoded now if they were not; empty (with a log line) when
    // the file no longer decodes.
    const Image& getImage();
    // The pixels in the renderer's context.
    GpuTexture& getGpuTexture() { return *gpuTexture_; }

    int getPixelsWide() const { return pixelsWide_; }
    int getPixelsHigh() const { return pixelsHigh_; }
    Size getContentSizeInPixels() const;
    // In design units: pixels / the content scale factor.
    Size getContentSize() const;
    // The full path the picture was read from (the cache's key).
    const std::string& getPath() const { return path_; }

private:
    bool decodeAttempted_ = false;
    Image image_;
    std::unique_ptr<GpuTexture> gpuTexture_ = std::make_unique<GpuTexture>();
    int pixelsWide_ = 0;
    int pixelsHigh_ = 0;
    std::string path_;
};

}  // namespace engine
