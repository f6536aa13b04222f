#pragma once

#include "engine/Application.h"

// The host's stand-in for the game's application object: it goes through the
// same life cycle (attributes, launch, background, foreground, end) and runs
// PlaceholderScene.
class PlaceholderApplication : public engine::Application {
public:
    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
