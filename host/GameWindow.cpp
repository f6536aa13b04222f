/*
 * Opens an SDL2 window with a GL ES 3 context and shows finished frames in it. open() brings up
 * the video subsystem, the window and the context in that order and then tells
 * engine::GraphicsContext; the destructor takes them down in reverse. present() draws through that
 * context, so it has to be current on the calling thread.
 */
#include "GameWindow.h"

#include <SDL.h>

#include <cmath>
#include <cstdlib>

#include "engine/GraphicsContext.h"
#include "engine/RenderTarget.h"

namespace {

bool isSet(const char* variable)
{
    const char* value = std::getenv(variable);
    return value != nullptr && value[0] != '\0';
}

}  // namespace

bool GameWindow::isDisplayAvailable()
{
    return isSet("DISPLAY") || isSet("WAYLAND_DISPLAY");
}

std::unique_ptr<GameWindow> GameWindow::open(const std::string& title, const engine::Size& frame, float scale,
                                             std::string& error)
{
    // EGL on X11 too, the same driver interface as the headless runs.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    // A window a person sees, never SDL's offscreen stand-in.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,wayland");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no window system: ") + SDL_GetError();
        return nullptr;
    }
    // The GL attributes have to be set before SDL_CreateWindow, which chooses the window's pixel
    // format from them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Plain new, because the private constructor is out of make_unique's reach. From here an early
    // return runs the destructor, which skips null members and quits the video subsystem.
    std::unique_ptr<GameWindow> made(new GameWindow());
    made->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     static_cast<int>(std::lround(frame.width * scale)),
                                     static_cast<int>(std::lround(frame.height * scale)), SDL_WINDOW_OPENGL);
    if (made->window_ == nullptr) {
        error = std::string("no window: ") + SDL_GetError();
        return nullptr;
    }
    made->context_ = SDL_GL_CreateContext(made->window_);
    if (made->context_ == nullptr || SDL_GL_MakeCurrent(made->window_, made->context_) != 0) {
        error = std::string("no GL ES 3 context: ") + SDL_GetError();
        return nullptr;
    }
    // The host paces the frames itself.
    SDL_GL_SetSwapInterval(0);
    engine::GraphicsContext::opened();
    return made;
}

GameWindow::~GameWindow()
{
    // The engine is told while the context still exists; the window goes only after its context.
    if (context_ != nullptr) {
        engine::GraphicsContext::closed();
        SDL_GL_DeleteContext(context_);
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GameWindow::present(const engine::RenderTarget& frame)
{
    int width = 0;
    int height = 0;
    // Measured in pixels at each call, as the drawable can differ from the window's nominal size.
    SDL_GL_GetDrawableSize(window_, &width, &height);
    frame.blitToWindow(width, height);
    SDL_GL_SwapWindow(window_);
}
