#pragma once

#include <string>
#include <vector>

#include <json/json.h>

// Checks an animation file against the layer-timeline format and works out
// when its finish handler fires: once per run, when every top-level layer has
// completed (nested layers do not count).
class AnimationCheck {
public:
    struct Layer {
        int index = 0;
        int tag = -1;
        int type = 0;
        std::string filename;
        bool nested = false;
        double completion = -1;  // seconds into a run; -1: never completes
    };

    // False, with the first problem in `error`, when the text is outside the format.
    bool load(const std::string& text, std::string& error);

    const std::vector<Layer>& layers() const { return layers_; }
    // Seconds until the finish handler first fires, or -1 when it never does.
    double finishTime() const;

private:
    bool checkLayer(const Json::Value& layer, bool nested, double maxOutPoint, const std::string& where,
                    std::string& error);

    std::vector<Layer> layers_;
};
