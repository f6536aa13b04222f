#pragma once

#include <vector>

#include "engine/Rect.h"
#include "engine/Scene.h"
#include "overlays/NewGuideCommon.h"
#include "overlays/WeaponType.h"

class GameBackgroundLayer;
class GameBallLayer;
class GameBulletLayer;
class GameEffectsLayer;
class GameMaskLayer;
class GamePauseLayer;
class NewGuide;

// The scene of one level: it shows the loading screen, builds its six
// layers, starts, pauses and continues play, records a won or lost level and
// shows its result, and leaves for the level map. It hosts the in-level
// guide, answering the overlay's questions for touch areas.
class GameScene : public engine::Scene, public NewGuideCommon {
public:
    // The tag of the scene's own shake, so that two bombs shake it once.
    static constexpr int kShakeTag = 125;
    // Tags of the layers, bottom to top (z 0 to 5).
    static constexpr int kBackgroundTag = 151;
    static constexpr int kBallTag = 152;
    static constexpr int kBulletTag = 153;
    static constexpr int kEffectsTag = 154;
    static constexpr int kMaskTag = 155;
    static constexpr int kPauseTag = 156;

    static GameScene* create();
    void onEnter() override;

    // The loading screen has finished: the layers are built and play starts.
    void loadingOverCB();
    void gameStart();
    // Holds the play layers (their own nodes, not their children), shows the
    // pause layer and disables the pause button, which stays visible; the
    // items are off meanwhile.
    void gamePause();
    // Undoes gamePause; once the level has ended a result screen stays up
    // and the pause and item buttons stay off.
    void gameContinue();
    // The field has played the win: score, stars, hearts, the next level,
    // the level report and the win screen.
    void gameWin();
    void gameFail();
    // Saves the round and opens the map of the level's world.
    void backToLevel();
    // Shakes the whole scene once, unless it is shaking already.
    void screenShake();
    // The purchase panel of one item; the panel is not part of the game yet,
    // so the level is continued at once rather than left paused.
    void buyWeaponLayer(WeaponType type);
    // The level's opening has ended: the guide of the newest level may start.
    void useNewGuide();
    // Level 8 teaches the three-star purchase while its record lacks a star.
    void useNewGuideFor8();
    void showInterstitial() {}

    std::vector<engine::Rect> getGuideTouchRectByTag(int tag) override;
    std::vector<engine::Rect> getGuideTouchRectByMapCoordinate(NewGuide* step) override;
    void finishGuide(NewGuide* step) override;

    // MaxUnlockLevel: the highest unlocked level when the level was entered.
    virtual int getMaxUnlockLevel() const { return MaxUnlockLevel; }
    virtual void setMaxUnlockLevel(int level) { MaxUnlockLevel = level; }

    // The layers, owned by the scene graph; null until they are built.
    GameBackgroundLayer* backgroundLayer = nullptr;
    GameBallLayer* ballLayer = nullptr;
    GameBulletLayer* bulletLayer = nullptr;
    GameEffectsLayer* effectsLayer = nullptr;
    GameMaskLayer* maskLayer = nullptr;
    GamePauseLayer* pauseOverlayLayer = nullptr;
    int MaxUnlockLevel = 0;

    GameScene() = default;

protected:
    ~GameScene() override;

private:
    void addLayers();
    void grantHeartsForStars(int starsBefore, int starsNow);
    // The win or fail screen on the pause layer, which it shows.
    void showResult(void (GamePauseLayer::*screen)());
    void finishItemStep(int tag);
    bool hasLevelEnded() const;
    std::vector<engine::Rect> threeStarTouchRect(int tag) const;
};
