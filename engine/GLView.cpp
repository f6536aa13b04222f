/*
 * Builds views that hold a title and a pixel size, and keeps the default frame size and the
 * context attributes as process-wide variables beside them. The two factories share one path:
 * create passes the default size on to createWithFrameSize, which checks it. A view and the
 * director stay in step only through setFrameSize.
 */
#include "engine/GLView.h"

#include "engine/Director.h"
#include "engine/Log.h"

namespace engine {

namespace {

Size defaultFrameSize{640.0f, 960.0f};
GLContextAttrs contextAttributes;

}  // namespace

GLView::GLView(std::string viewName, const Size& pixels) : viewName_(std::move(viewName)), frameSize_(pixels) {}

GLView* GLView::create(const std::string& viewName)
{
    return createWithFrameSize(viewName, defaultFrameSize);
}

GLView* GLView::createWithFrameSize(const std::string& viewName, const Size& pixels)
{
    // One side of zero or less is enough for a null result, so 640 by 0 is refused.
    if (pixels.width <= 0.0f || pixels.height <= 0.0f) {
        log("GLView: a frame of %g by %g pixels is no screen", static_cast<double>(pixels.width),
            static_cast<double>(pixels.height));
        return nullptr;
    }
    auto* view = new GLView(viewName, pixels);
    view->autorelease();
    return view;
}

void GLView::setFrameSize(float width, float height)
{
    frameSize_ = Size(width, height);
    Director* director = Director::getInstance();
    // A view that is not the director's changes only itself.
    if (director->getOpenGLView() == this) {
        director->setFrameSize(frameSize_);
    }
}

void GLView::setDefaultFrameSize(const Size& pixels)
{
    defaultFrameSize = pixels;
}

Size GLView::getDefaultFrameSize()
{
    return defaultFrameSize;
}

void GLView::setGLContextAttrs(const GLContextAttrs& attributes)
{
    contextAttributes = attributes;
}

GLContextAttrs GLView::getGLContextAttrs()
{
    return contextAttributes;
}

}  // namespace engine
