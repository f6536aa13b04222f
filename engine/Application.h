#pragma once

namespace engine {

// The base of the game's application object: the engine tells it when the
// application starts, goes to the background, comes back and ends. There is
// one per process; the platform (on the desktop, the host) makes it through
// the game's native entry, drives the main loop, and deletes it at the end,
// which is the game's shutdown.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The live application, or null.
    static Application* getInstance();

    // Before the view exists: the place to ask for GL context attributes
    // (GLView::setGLContextAttrs).
    virtual void initGLContextAttrs() {}
    // The engine is ready: set up and run the first scene. False stops the start.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    // The desktop host's --level: start that level at once, as a player
    // would from its entry dialog. False when the application has no level
    // by that number; the default has none.
    virtual bool startLevel(int /*level*/) { return false; }
};

}  // namespace engine
