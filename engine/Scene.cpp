/*
 * Creates scenes, sizing each through fitToWindow after the base Node initialisation has
 * succeeded.
 */
#include "engine/Scene.h"

#include "engine/FitToWindow.h"

namespace engine {

Scene* Scene::create()
{
    return createAndInit<Scene>();
}

bool Scene::init()
{
    if (!Node::init()) {
        return false;
    }
    fitToWindow(*this);
    return true;
}

}  // namespace engine
