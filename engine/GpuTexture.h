#pragma once

#include "engine/Image.h"

namespace engine {

// An image uploaded into the current GL context, with linear filtering and
// edges clamped. The texture goes with the object, if its context still lives.
class GpuTexture {
public:
    GpuTexture() = default;
    ~GpuTexture();
    GpuTexture(const GpuTexture&) = delete;
    GpuTexture& operator=(const GpuTexture&) = delete;

    // The GL name of the image in the current context, uploading it the first
    // time it is asked for there.
    unsigned nameFor(const Image& image);
    // Forgets the upload, so changed pixels go up on the next use.
    void invalidate();

private:
    unsigned name_ = 0;
    unsigned context_ = 0;
};

}  // namespace engine
