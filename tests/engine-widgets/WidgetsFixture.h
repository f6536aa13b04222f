#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "ResourceFolder.h"
#include "engine/BMFontConfiguration.h"
#include "engine/Director.h"
#include "engine/MainThread.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

// Every test gets its own resource folder, a content scale factor of 2 (the
// game's), an empty stage and empty caches, and leaves them empty again.
class WidgetsFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override
    {
        resetEngine();
        resources_ = std::make_unique<ResourceFolder>();
        director().setContentScaleFactor(2.0f);
    }

    void TearDown() override
    {
        resetEngine();
        resources_.reset();
    }

    static engine::Director& director() { return *engine::Director::getInstance(); }
    const ResourceFolder& resources() const { return *resources_; }

    // A running scene, entered on the first frame.
    engine::Scene* startScene()
    {
        engine::Scene* scene = engine::Scene::create();
        director().runWithScene(scene);
        director().mainLoop(0.0f);
        return scene;
    }

    void runFrames(int count, float dt = kFrame)
    {
        for (int frame = 0; frame < count; ++frame) {
            director().mainLoop(dt);
        }
    }

private:
    static void resetEngine()
    {
        engine::MainThread::clear();
        director().reset();
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::BMFontConfiguration::purgeCachedData();
    }

    std::unique_ptr<ResourceFolder> resources_;
};
