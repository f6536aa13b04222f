#pragma once

#include <memory>
#include <string>
#include <vector>

#include <json/value.h>

#include "engine/Layer.h"
#include "engine/Vec2.h"

class AAObject;
class GameScene;

// The level's layer of short effects: clear bursts, the bomb's blast, the
// paint light, combo and praise pictures, score numbers and the friend's
// release. Bubble sprites ask for them at window positions. The animation
// files are parsed once, when the layer is made; each effect then only
// builds nodes, and a one-shot animation frees itself when it ends.
class GameEffectsLayer : public engine::Layer {
public:
    static GameEffectsLayer* create();
    bool init() override;

    // The flag plays no part.
    void displayClearEffect(const engine::Vec2& position, int colour, bool flag);
    void boomEffect(const engine::Vec2& position);
    void dyeEffect(const engine::Vec2& position);
    void dpEffect(const engine::Vec2& position);
    void displayCombo(const engine::Vec2& position, float delay);
    void displayFloatLabel(int score, const engine::Vec2& position, float delay);
    void displayScore(const char* text, const engine::Vec2& position, float delay);
    void gameWinEffect(const engine::Vec2& position);
    void cbClearChild(engine::Node* node);

    // Set by the level scene before the layer is added; not owned.
    GameScene* gameScene = nullptr;
    Json::Value clearBurstJson;
    Json::Value boomJson;
    Json::Value dyeLightJson;
    Json::Value friendPathJson;
    Json::Value friendFreedomJson;
    // The freed friend flying off; owned.
    AAObject* friendPathAnimation = nullptr;

    GameEffectsLayer();

protected:
    ~GameEffectsLayer() override;

private:
    // A one-shot animation of a parsed file at a position, running; null,
    // with a log line, when the file built nothing to show.
    AAObject* playOneShot(const Json::Value& layers, const engine::Vec2& position,
                          void (GameEffectsLayer::*onFinished)(AAObject*));
    void freeFinishedEffect(AAObject* animation);
    void onFriendFreedomFinished(AAObject* finished);
    // The burst's pieces take the colour's pictures.
    static void paintClearBurst(AAObject* burst, int colour);
    // A picture that pops up after the delay, swells to its peak, settles and goes.
    void popUp(engine::Node* picture, const engine::Vec2& position, const engine::Vec2& offset, float peakScale,
               float delay);

    // The score fonts, looked up once: a pop-up is made for every ball of a
    // clear, and searching the folders each time would cost more than the rest.
    std::string smallScoreFont_;
    std::string bigScoreFont_;
    // The one-shot animations still running; owned until they finish, or
    // until the layer goes.
    std::vector<std::unique_ptr<AAObject>> runningEffects_;
};
