#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/EventDispatcher.h"
#include "engine/Vec2.h"

// The timed touches of --touches: one finger, in game-time order.
class TouchScript {
public:
    struct Step {
        double seconds = 0.0;
        engine::Vec2 location;
        engine::EventDispatcher::TouchPhase phase = engine::EventDispatcher::TouchPhase::Began;
    };

    // Far more than any run plays: a touch takes some twenty bytes.
    static constexpr std::size_t kMaxFileBytes = 4 * 1024 * 1024;

    // Each line: seconds, x, y (design units), then began, moved or ended.
    // Blank lines and text after '#' are skipped. False, with the line and the
    // reason in `error`, for a script that cannot be played.
    static bool parse(const std::string& text, TouchScript& script, std::string& error);
    static bool load(const std::string& path, TouchScript& script, std::string& error);

    const std::vector<Step>& getSteps() const { return steps_; }

private:
    std::vector<Step> steps_;
};
