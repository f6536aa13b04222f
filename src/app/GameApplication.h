#pragma once

#include "engine/Application.h"

// The game's application object: at each life-cycle event it calls the
// foundation's services in a fixed order and hands the engine the first
// scene. It keeps no state of its own.
class GameApplication : public engine::Application {
public:
    // Loads the confirmation queue.
    GameApplication();
    // The shutdown: saves the heart state and frees the services.
    ~GameApplication() override;

    void initGLContextAttrs() override;
    // Sound volumes from the stored flags, view, frame rate, resolution and
    // search paths, the main menu, the purchase schedule.
    bool applicationDidFinishLaunching() override;
    // Stops the engine, saves the hearts, pauses the music and pauses a
    // running level.
    void applicationDidEnterBackground() override;
    // Starts the engine, grants the hearts that fell due, resumes the music
    // and applies the stored effects flag again.
    void applicationWillEnterForeground() override;
    // The entry dialog's start without the dialog: the stored items go into
    // the level, its record becomes the running one and its scene replaces
    // the running one. False for a level the database lacks.
    bool startLevel(int level) override;

private:
    static float volumeOfFlag(const char* key);
};
