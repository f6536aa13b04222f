#pragma once

#include <memory>
#include <string>

#include "engine/Size.h"

namespace engine {
class RenderTarget;
}

struct SDL_Window;

// The desktop window the game shows in, through SDL2: the frame's size times
// a scale, with a GL ES 3 context current on the main thread for its life.
class GameWindow {
public:
    // Whether DISPLAY or WAYLAND_DISPLAY names a display to open a window on.
    static bool isDisplayAvailable();
    // Null, with the reason in `error`, when no window or context can be made.
    static std::unique_ptr<GameWindow> open(const std::string& title, const engine::Size& frame, float scale,
                                            std::string& error);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Shows the frame, scaled to the window.
    void present(const engine::RenderTarget& frame);

private:
    GameWindow() = default;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};
