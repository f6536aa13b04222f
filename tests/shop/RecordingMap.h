#pragma once

#include <string>
#include <vector>

#include "engine/Sprite.h"
#include "map/LevelHud.h"
#include "map/LevelLayer.h"

// A level map that writes down what the popups over it ask of it.
class RecordingMap : public LevelLayer {
public:
    static RecordingMap* create();

    void setLevelLayerTouchEnabled(bool enabled) override;
    void refreshGoldCount() override;
    void refreshAddHeartLabel() override;
    void refreshShopIcon() override;
    void removeNewGuideUI() override;

    // One word per call, in order: "input on", "input off", "gold",
    // "hearts", "shop icon", "task bar".
    std::vector<std::string> calls;
};
