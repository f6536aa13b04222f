#pragma once

#include <string>

#include "engine/Ref.h"
#include "engine/Value.h"

// The tuning values of the board and the play scene, read once from
// "Config.plist"; the bubble radius and the row unit come from the width of
// "example.png". Read-only after loading: its users read the fields directly.
class ConfigUtility : public engine::Ref {
public:
    // The single tuning object, loaded on the first call. Null, with a log
    // line naming what is missing, when the tuning file lacks a key or the
    // measuring picture is absent: the installation is broken and the game
    // cannot start.
    static ConfigUtility* getInstence();

    ConfigUtility() = default;
    ~ConfigUtility() override = default;

    // Reads "Config.plist" and measures "example.png" through the search
    // paths. False, with a log line naming the first missing key, when a key
    // is absent.
    bool init();
    // The same from a value map and the picture's content width in design units.
    bool initWithValues(const engine::ValueMap& values, float exampleContentWidth);

    // Byte-exact comparison with groundTextureName.
    bool isNull(const char* name) const;
    // No cell shows a second texture, whatever the name.
    bool haveDoubleTexture(const char* name) const;
    bool isColorful(int color) const;

    float bulletSpeed = 0.0f;
    float hitShakeMaxRange = 0.0f;
    float hitShakeRangeFadeRate = 0.0f;
    float hitShakeMaxTime = 0.0f;
    float hitShakeTimeFadeRate = 0.0f;
    float hitShakeMaxLogicRange = 0.0f;
    float hitShakeMaxDelay = 0.0f;
    float hitShakeDelayFadeRate = 0.0f;
    float gridLabelFontSize = 0.0f;
    // ballRadius / cos 30° / 2: rows are 3 units apart, the first row's centre 2 up.
    float rowUnit = 0.0f;
    float topPadding = 0.0f;
    // Layout y of the gun, which stands at layout point (384, bottomPadding).
    float bottomPadding = 0.0f;
    // Design units: the collision radius and half the column step.
    float ballRadius = 0.0f;
    int colorfulBallColorInfo = 0;
    // Fractions of the window height measured down from the top edge.
    float normalLine = 0.0f;
    float slowLine = 0.0f;
    float deadLine = 0.0f;
    float fastAreaSpeed = 0.0f;
    // Per 480 design units of window height.
    float normalAreaSpeed = 0.0f;
    float slowAreaSpeed = 0.0f;
    int safeLinePlus = 0;
    int steelBallMaxLogicRange = 0;
    std::string groundTextureName;
    std::string useDoubleTexture0;
    std::string useDoubleTexture1;
};
