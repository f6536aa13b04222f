/*
 * Tracks the live application through one file-level pointer, which the constructor sets and
 * getInstance reads.
 */
#include "engine/Application.h"

#include "engine/Log.h"

namespace engine {

namespace {

Application* current = nullptr;

}  // namespace

Application::Application()
{
    if (current != nullptr) {
        logAssertion("Application: a second application object; the newer one is the live one");
    }
    current = this;
}

Application::~Application()
{
    // An older application destroyed late must not unregister its successor.
    if (current == this) {
        current = nullptr;
    }
}

Application* Application::getInstance()
{
    return current;
}

}  // namespace engine
