#pragma once

#include "engine/Image.h"

namespace engine {

// The frame the renderer draws into: an RGBA colour buffer and a stencil
// buffer of the frame's size, apart from any window, so a screenshot and the
// window show the same pixels.
class RenderTarget {
public:
    RenderTarget(int width, int height);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    bool isComplete() const;
    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    void bind() const;
    // The frame as it is now, top row first.
    Image readPixels() const;
    // Scales the frame onto the current context's window (framebuffer 0).
    void blitToWindow(int windowWidth, int windowHeight) const;

private:
    int width_;
    int height_;
    unsigned framebuffer_ = 0;
    unsigned colorBuffer_ = 0;
    unsigned stencilBuffer_ = 0;
};

}  // namespace engine
