#pragma once

#include "engine/Application.h"
#include "engine/JavaBridge.h"

// The game's native entry: the platform calls it once, when the process
// starts and before the main loop, with the Java VM. It makes the game's
// application object and hands it over; the platform deletes it at the end.
// The game defines it; the host's own tests link a stand-in that does too.
engine::Application* createGameApplication(engine::JavaVM* javaVm);
