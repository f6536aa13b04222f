/*
 * Sets up a bare running scene for overlay tests and puts the shared engine state back afterwards.
 * The engine's singletons outlive a test, so SetUp saves the file settings before changing them
 * and TearDown restores them, with the caches emptied at both ends. Tests then move time by frames
 * and send touches themselves.
 */
#include "OverlayStage.h"

#include <cmath>

#include "engine/BMFontConfiguration.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/MainThread.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "foundation/WinResolutionUtil.h"

namespace {

// Clears the pending main-thread work and the director before the frames and textures that their
// nodes may use.
void emptyCaches()
{
    engine::MainThread::clear();
    engine::Director::getInstance()->reset();
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    engine::TextureCache::getInstance()->removeAllTextures();
    engine::BMFontConfiguration::purgeCachedData();
}

}  // namespace

void OverlayStage::SetUp()
{
    emptyCaches();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // Saved before the first change below, or TearDown would restore this test's own folders.
    savedRoot_ = files->getResourceRoot();
    savedSearchPaths_ = files->getSearchPaths();
    savedWritable_ = files->getWritablePath();
    files->setWritablePath(writable_.path());
    files->setResourceRoot(std::string(QF_BUILD_DIR) + "/assets/");
    engine::Director::getInstance()->setFrameSize(engine::Size(640.0f, 960.0f));
    WinResolutionUtil::winResolution();
    // What the loading screens add before any overlay shows.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("guideplist.plist");
    scene_ = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene_);
    runFrames(1);
}

void OverlayStage::TearDown()
{
    emptyCaches();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setSearchPaths(savedSearchPaths_);
    files->setResourceRoot(savedRoot_);
    files->setWritablePath(savedWritable_);
}

void OverlayStage::runFrames(int count)
{
    for (int frame = 0; frame < count; ++frame) {
        engine::Director::getInstance()->mainLoop(kFrame);
    }
}

void OverlayStage::runSeconds(float seconds)
{
    // Rounds up, so even 0.01 s, less than one frame, runs a frame.
    runFrames(static_cast<int>(std::ceil(seconds / kFrame)));
}

void OverlayStage::tap(float x, float y)
{
    engine::EventDispatcher* touches = engine::Director::getInstance()->getEventDispatcher();
    touches->dispatchTouch(engine::EventDispatcher::TouchPhase::Began, 0, engine::Vec2(x, y));
    touches->dispatchTouch(engine::EventDispatcher::TouchPhase::Ended, 0, engine::Vec2(x, y));
}


void OverlayStage::writeFile(const std::string& name, const std::string& text) const
{
    writable_.write(name, text);
}
