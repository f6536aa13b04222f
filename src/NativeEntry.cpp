/*
 * Starts analytics and installs the native callbacks before creating the application object, which
 * it returns to the caller.
 */
#include "engine/NativeEntry.h"

#include "GameApplication.h"
#include "GameNativeCallbacks.h"
#include "engine/Analytics.h"
#include "engine/Log.h"

engine::Application* createGameApplication(engine::JavaVM* javaVm)
{
    engine::log("main: native entry, the game's application starts");
    engine::Analytics::start(javaVm);
    GameNativeCallbacks::install();
    return new GameApplication();
}
