#pragma once

#include <string>

#include "engine/Ref.h"
#include "engine/Size.h"

namespace engine {

// A picture the engine knows by its size. Headless nothing is decoded: the
// size comes from the PNG header, which is all layout needs.
class Texture2D : public Ref {
public:
    // Reads the header of the PNG at `path`; false, with a log line, when the
    // file is missing or is no PNG.
    bool initWithPngFile(const std::string& path);

    int getPixelsWide() const { return pixelsWide_; }
    int getPixelsHigh() const { return pixelsHigh_; }
    Size getContentSizeInPixels() const;
    // In design units: pixels / the content scale factor.
    Size getContentSize() const;
    // The full path the picture was read from (the cache's key).
    const std::string& getPath() const { return path_; }

private:
    int pixelsWide_ = 0;
    int pixelsHigh_ = 0;
    std::string path_;
};

}  // namespace engine
