/*
 * Starts analytics with the Java VM, installs the activity's callbacks, then allocates the
 * application and returns it as a raw pointer.
 */
#include "engine/NativeEntry.h"

#include "app/GameApplication.h"
#include "app/GameNativeCallbacks.h"
#include "engine/Analytics.h"
#include "engine/Log.h"

engine::Application* createGameApplication(engine::JavaVM* javaVm)
{
    engine::log("main: native entry, the game's application starts");
    engine::Analytics::start(javaVm);
    GameNativeCallbacks::install();
    return new GameApplication();
}
