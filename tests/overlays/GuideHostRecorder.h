#pragma once

#include <string>
#include <vector>

#include "engine/Layer.h"
#include "overlays/NewGuideCommon.h"

// A host screen that answers with the rectangles a test gives it and writes
// down what the overlay tells it.
class GuideHostRecorder : public engine::Layer, public NewGuideCommon {
public:
    static GuideHostRecorder* create();

    std::vector<engine::Rect> getGuideTouchRectByTag(int tag) override;
    std::vector<engine::Rect> getGuideTouchRectByMapCoordinate(NewGuide* step) override;
    void startGuide() override;
    void finishGuide(NewGuide* step) override;

    std::vector<engine::Rect> rectsByTag;
    std::vector<engine::Rect> rectsByCells;
    // "start", "tag 3", "cells 2" and "finish <index> type <t> last <0|1>", in order.
    std::vector<std::string> calls;

protected:
    ~GuideHostRecorder() override = default;
};
