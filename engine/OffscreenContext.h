#pragma once

#include <memory>
#include <string>

namespace engine {

// A GL ES 3 context with no window and no display, drawn by Mesa's software
// rasteriser through EGL's surfaceless platform: what headless runs and the
// tests draw with. Current on the thread that made it, for its whole life.
class OffscreenContext {
public:
    // Null, with the reason in `error`, when EGL or the driver is missing.
    static std::unique_ptr<OffscreenContext> create(std::string& error);
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

private:
    OffscreenContext() = default;

    void* display_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace engine
