#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempFolder.h"
#include "engine/Log.h"
#include "engine/Scene.h"

// A phone-shaped stage for one test: a 640 x 960 frame mapped to the game's
// design space, the generated resource tree with the game's search paths, a
// running scene, and empty caches before and after.
class OverlayStage : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override;
    void TearDown() override;

    void runFrames(int count);
    void runSeconds(float seconds);
    // A touch that begins and ends at one design point.
    static void tap(float x, float y);
    // A file in the writable folder, which the search paths look in first.
    void writeFile(const std::string& name, const std::string& text) const;

    engine::Scene* scene() const { return scene_; }
    engine::LogCapture log;

private:
    engine::Scene* scene_ = nullptr;
    TempFolder writable_{"overlays"};
    std::string savedRoot_;
    std::string savedWritable_;
    std::vector<std::string> savedSearchPaths_;
};
