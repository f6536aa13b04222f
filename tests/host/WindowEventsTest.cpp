/*
 * Checks that WindowEvents turns mouse events into the same touches as a written script. A test
 * pushes made-up events into SDL's queue, polls them and looks at the steps that come out,
 * comparing them with steps parsed from text where touches are expected. The Director is shared by
 * the whole process, so SetUp gives it a frame size and TearDown resets it.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "TouchScript.h"
#include "WindowEvents.h"
#include "engine/Director.h"

namespace {

// SDL's event queue alone, with no video: events are pushed as a window would send them.
class WindowInput : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
        engine::Director::getInstance()->setFrameSize(engine::Size(640, 960));
    }
    void TearDown() override
    {
        // Quitting SDL also drops events still in its queue, so none reach the next test.
        SDL_Quit();
        engine::Director::getInstance()->reset();
    }

    static void pushButton(Uint32 type, Uint8 button, int x, int y)
    {
        // Zeroed first, so that the fields not set below have a fixed value.
        SDL_Event event{};
        event.type = type;
        event.button.button = button;
        event.button.x = x;
        event.button.y = y;
        SDL_PushEvent(&event);
    }
    static void pushMotion(int x, int y)
    {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.x = x;
        event.motion.y = y;
        SDL_PushEvent(&event);
    }
};

std::vector<TouchScript::Step> scriptSteps(const std::string& text)
{
    TouchScript script;
    std::string error;
    EXPECT_TRUE(TouchScript::parse(text, script, error)) << error;
    return script.getSteps();
}

void expectSameTouches(const std::vector<TouchScript::Step>& mouse, const std::vector<TouchScript::Step>& script)
{
    // The sizes must agree before the loop indexes both lists; ASSERT_EQ leaves this function when
    // they do not. Seconds are not compared, only phase and place.
    ASSERT_EQ(mouse.size(), script.size());
    for (std::size_t index = 0; index < mouse.size(); ++index) {
        EXPECT_EQ(mouse[index].phase, script[index].phase) << index;
        EXPECT_FLOAT_EQ(mouse[index].location.x, script[index].location.x) << index;
        EXPECT_FLOAT_EQ(mouse[index].location.y, script[index].location.y) << index;
    }
}

TEST_F(WindowInput, APressDragAndReleaseAreTheTouchesOfTheSameScript)
{
    // A 640 x 960 frame of a 320 x 480 design window, shown at half size:
    // window pixel (x, y) is design point (x, 480 - y).
    pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 280);
    pushMotion(110, 270);
    pushMotion(150, 229);
    pushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 150, 229);
    WindowEvents events(0.5f);
    std::vector<TouchScript::Step> touches;
    EXPECT_TRUE(events.poll(touches));
    // Window y runs down and design y runs up: 280 becomes 480 - 280 = 200, and 229 becomes 251.
    // The zeros are only there because a script line needs a time.
    expectSameTouches(touches, scriptSteps("0 100 200 began\n0 110 210 moved\n0 150 251 moved\n0 150 251 ended\n"));
}

TEST_F(WindowInput, MovesWithoutAPressAndOtherButtonsAreNoTouchesAndClosingStops)
{
    pushMotion(10, 10);
    pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 20, 20);
    // A left release with no left press before it ends nothing, so it gives no touch either.
    pushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 20, 20);
    WindowEvents events(1.0f);
    std::vector<TouchScript::Step> touches;
    EXPECT_TRUE(events.poll(touches));
    EXPECT_TRUE(touches.empty());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // poll turns false once the window is asked to close.
    EXPECT_FALSE(events.poll(touches));
}

}  // namespace
