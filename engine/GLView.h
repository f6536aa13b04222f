#pragma once

#include <string>

#include "engine/Ref.h"
#include "engine/Size.h"

namespace engine {

// The bits of the drawing surface an application asks for before its view exists.
struct GLContextAttrs {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
};

// The window the game shows in: a title and a size in pixels. Headless there
// is no window; the size is the screen the host pretends to be.
class GLView : public Ref {
public:
    // A view as large as the host's screen (setDefaultFrameSize).
    static GLView* create(const std::string& viewName);
    static GLView* createWithFrameSize(const std::string& viewName, const Size& pixels);

    const std::string& getViewName() const { return viewName_; }
    void setViewName(const std::string& viewName) { viewName_ = viewName; }
    const Size& getFrameSize() const { return frameSize_; }
    // The director's view passes its new size on to the director.
    void setFrameSize(float width, float height);

    // The screen the host pretends to be; 640 by 960 pixels unless it says otherwise.
    static void setDefaultFrameSize(const Size& pixels);
    static Size getDefaultFrameSize();

    static void setGLContextAttrs(const GLContextAttrs& attributes);
    static GLContextAttrs getGLContextAttrs();

private:
    GLView(std::string viewName, const Size& pixels);

    std::string viewName_;
    Size frameSize_;
};

}  // namespace engine
