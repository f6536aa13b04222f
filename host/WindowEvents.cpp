/*
 * Drains SDL's event queue on each call and turns left-button mouse events into touch steps in
 * design units. The pressed state outlives the call, so a drag may span many polls, and motion
 * counts only between a press and its release.
 */
#include "WindowEvents.h"

#include <SDL.h>

#include "engine/Director.h"

using Phase = engine::EventDispatcher::TouchPhase;

bool WindowEvents::poll(std::vector<TouchScript::Step>& touches)
{
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        TouchScript::Step step;
        switch (event.type) {
        case SDL_QUIT:
            open = false;
            // This continues the event loop: a break would push an empty step, and touches queued
            // behind the close request are still collected.
            continue;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button != SDL_BUTTON_LEFT) {
                continue;
            }
            pressed_ = true;
            step.phase = Phase::Began;
            step.location = toDesign(event.button.x, event.button.y);
            break;
        case SDL_MOUSEMOTION:
            if (!pressed_) {
                continue;
            }
            step.phase = Phase::Moved;
            step.location = toDesign(event.motion.x, event.motion.y);
            break;
        case SDL_MOUSEBUTTONUP:
            // A release without a recorded press is dropped, so no Ended goes out without its
            // Began.
            if (event.button.button != SDL_BUTTON_LEFT || !pressed_) {
                continue;
            }
            pressed_ = false;
            step.phase = Phase::Ended;
            step.location = toDesign(event.button.x, event.button.y);
            break;
        default:
            continue;
        }
        touches.push_back(step);
    }
    return open;
}

engine::Vec2 WindowEvents::toDesign(int x, int y) const
{
    const engine::Director* director = engine::Director::getInstance();
    const engine::Size frame = director->getFrameSize();
    const engine::Size window = director->getWinSize();
    const float frameX = static_cast<float>(x) / scale_;
    const float frameY = static_cast<float>(y) / scale_;
    // With scale 0.5, a 640 by 960 frame and a 320 by 480 design, window pixel (80, 120) is frame
    // point (160, 240) and design point (80, 360).
    return {frameX * window.width / frame.width, (frame.height - frameY) * window.height / frame.height};
}
