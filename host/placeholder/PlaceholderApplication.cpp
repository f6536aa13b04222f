/*
 * Configures the director, runs the one scene and logs each change of state. Entering the
 * background pauses the director and stops its animation, and the return undoes both, so the two
 * methods have to stay matched.
 */
#include "PlaceholderApplication.h"

#include "PlaceholderScene.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Log.h"

using namespace engine;

void PlaceholderApplication::initGLContextAttrs()
{
    GLView::setGLContextAttrs(GLContextAttrs{8, 8, 8, 8, 24, 8});
}

bool PlaceholderApplication::applicationDidFinishLaunching()
{
    Director* director = Director::getInstance();
    // A view that is already set is kept.
    if (director->getOpenGLView() == nullptr) {
        director->setOpenGLView(GLView::create("Quillfire"));
    }
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60.0);
    director->setContentScaleFactor(2.0f);
    // The resolution has to be set before the scene is created, because PlaceholderScene::init
    // reads the window size to centre its spinner.
    director->setDesignResolutionSize(320.0f, 480.0f, ResolutionPolicy::FixedWidth);
    director->runWithScene(PlaceholderScene::create());
    log("placeholder: launched");
    return true;
}

void PlaceholderApplication::applicationDidEnterBackground()
{
    Director::getInstance()->pause();
    Director::getInstance()->stopAnimation();
    log("placeholder: entered the background");
}

void PlaceholderApplication::applicationWillEnterForeground()
{
    Director::getInstance()->resume();
    Director::getInstance()->startAnimation();
    log("placeholder: back in the foreground");
}
