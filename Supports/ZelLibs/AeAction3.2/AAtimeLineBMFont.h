#pragma once

#include <string>

#include "ZelLibs/AeAction3.2/AATimeLineLayerWithFrameName.h"

// A bitmap-font label (type 4): a sized layer whose node is a label with no
// font and no text, for the screen to fill in; "filename" is kept with it.
class AAtimeLineBMFont : public AATimeLineLayerWithFrameName {
public:
    engine::Node* createActionNode() override;
    std::string debugOutPut(const std::string& prefix) const override;

    bool initWithJsonValue(const Json::Value& layer);
};
