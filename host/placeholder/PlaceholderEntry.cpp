#include "PlaceholderApplication.h"
#include "engine/Analytics.h"
#include "engine/NativeEntry.h"

// Linked only while the game defines no native entry of its own.
engine::Application* createGameApplication(engine::JavaVM* javaVm)
{
    engine::Analytics::start(javaVm);
    return new PlaceholderApplication();
}
