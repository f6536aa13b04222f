/*
 * Opens a GL ES 3 context through Mesa's surfaceless EGL platform and closes it again on
 * destruction. Creation goes step by step from display to API binding to context to making it
 * current, and a failing step returns null with a reason in the error string. GraphicsContext is
 * told of the opening only once the context is current, so each successful creation is matched by
 * one closing call in the destructor.
 */
#include "engine/OffscreenContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include "engine/GraphicsContext.h"

namespace engine {

std::unique_ptr<OffscreenContext> OffscreenContext::create(std::string& error)
{
    const auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay == nullptr) {
        error = "EGL has no eglGetPlatformDisplayEXT";
        return nullptr;
    }
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY || eglInitialize(display, nullptr, nullptr) == EGL_FALSE) {
        error = "no surfaceless EGL display (Mesa's EGL and DRI drivers are needed)";
        return nullptr;
    }
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    EGLContext context = EGL_NO_CONTEXT;
    if (eglBindAPI(EGL_OPENGL_ES_API) == EGL_TRUE) {
        // No config is chosen, since the context is never bound to a surface.
        context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
    }
    if (context == EGL_NO_CONTEXT || eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context) == EGL_FALSE) {
        error = "EGL made no GL ES 3 context without a surface";
        // Two failures meet here: no context was made, or one was made but could not become
        // current. Only the second leaves something to destroy.
        if (context != EGL_NO_CONTEXT) {
            eglDestroyContext(display, context);
        }
        return nullptr;
    }
    std::unique_ptr<OffscreenContext> made(new OffscreenContext());
    made->display_ = display;
    made->context_ = context;
    GraphicsContext::opened();
    return made;
}

OffscreenContext::~OffscreenContext()
{
    GraphicsContext::closed();
    // Unbinding comes first because EGL puts off destroying a context for as long as it is
    // current.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display_, context_);
    // The display stays initialised for the process: the driver is loaded once,
    // not again for every context.
    eglReleaseThread();
}

}  // namespace engine
