#pragma once

#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/Ref.h"
#include "engine/Scene.h"

// Every test starts and ends with an empty stage: no scene, nothing
// scheduled, no listeners, an empty autorelease pool.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override { resetEngine(); }
    void TearDown() override { resetEngine(); }

    static engine::Director& director() { return *engine::Director::getInstance(); }

    // A running scene, entered on the first frame.
    engine::Scene* startScene()
    {
        engine::Scene* scene = engine::Scene::create();
        director().runWithScene(scene);
        director().mainLoop(0.0f);
        return scene;
    }

    void runFrames(int count, float dt = 1.0f / 60.0f)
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
    }
};
