#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ZelLibs/AeAction3.2/AAObject.h"
#include <json/json.h>

#include "engine/Log.h"
#include "engine/Scene.h"

// Every test gets an empty stage with a running scene, a resource root at
// data/ (fixture files, one picture, two sounds), an empty sound history and
// empty caches, and leaves them so. Frames are 1/60 s, as on the phone.
class AnimationFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override;
    void TearDown() override;

    // A loaded fixture file of data/, with its root node on stage.
    std::unique_ptr<AAObject> loadFixture(const std::string& name, float speed = 1.0f);
    // The same from JSON text.
    std::unique_ptr<AAObject> loadText(const std::string& text, float speed = 1.0f);

    // Advances the stage by `count` frames. The frame counter counts them
    // from 1; during a frame it tells that frame's number.
    void runFrames(int count);
    int frame() const { return frame_; }

    // The sound files played so far (file names without their folder), in order.
    static std::vector<std::string> playedSounds();
    // Lines of the assertion log captured since the test began.
    std::vector<std::string> assertionLines() const;

    engine::Scene* scene() const { return scene_; }
    engine::LogCapture log;

private:
    engine::Scene* scene_ = nullptr;
    int frame_ = 0;
    std::string savedRoot_;
    std::vector<std::string> savedSearchPaths_;
};

// Frame at which something timed at `seconds` from the run's start happens.
int frameAt(double seconds);

// Parses JSON text for a test; fails the test when it does not parse.
Json::Value parseJson(const std::string& text);
