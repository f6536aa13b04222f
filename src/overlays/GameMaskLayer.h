#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/Layer.h"
#include "engine/Vec2.h"
#include "overlays/WeaponType.h"
#include "play/HudView.h"

class AAObject;
class GameBulletLayer;
class GameScene;

namespace engine {
class Label;
class MenuItem;
class Sprite;
}  // namespace engine

// The heads-up layer of a running level: the score bar with its three
// stars, the level number, the item buttons with their stock, locks and the
// guide's free uses, the pause button, the dead line and its danger
// animation, and the coins of a collected gold ball. Its live instance is
// what the application reaches when the app goes to the background.
class GameMaskLayer : public engine::Layer, public HudView {
public:
    // The aim-line shots one path marker buys.
    static constexpr int kMockLineShots = 10;
    // Children the guide's item steps point at.
    static constexpr int kBoomBackTag = 1;
    static constexpr int kColorBackTag = 2;
    static constexpr int kLineBackTag = 3;

    static GameMaskLayer* create();
    // The HUD of the running level, or null when no level runs.
    static GameMaskLayer* getInstance();

    bool init() override;

    // The pause button: opens the pause menu while play runs, and closes it
    // again, resuming play, while it is open.
    void cbPause(engine::Ref* sender);
    // The app goes to the background: opens the pause menu while play runs.
    // It never closes the menu or resumes play, so a game left in the
    // background is always found paused.
    void pauseForBackground();
    // Enables and shows, or disables and hides, the pause button.
    void setPauseButton(bool on) override;
    void setPauseButtonEnabled(bool enabled) override;
    // The item buttons act only while allowed.
    void setWeaponButton(bool on) override { weaponButtonEnabled = on; }

    void cbBoom(engine::Ref* sender);
    void cbColor(engine::Ref* sender);
    void cbLine(engine::Ref* sender);

    // The three counts.
    using engine::Layer::update;
    void update();
    void updateBoom();
    // Also the engine's colour hook; it only ever refreshes the count.
    virtual void updateColor();
    void updateLine();

    void updateScore() override;
    void goldEffects(const engine::Vec2& windowPoint) override;
    // The gold of one collected gold ball.
    void updateBoomSchedule();
    // One item hint; scheduled every 5 s by the field while it is in danger.
    void updateRemindWeapon(float dt) override;
    void scheduleRemindWeapon(bool on) override;
    AAObject* getDangerLineAnimation() const override { return dangerLineAnimation; }
    bool isRemindArmed() const override { return remindArmed; }

    // Decided once when the HUD is built, from the highest unlocked level.
    bool isLocked(WeaponType item) const { return items[item].locked; }
    // The item's count, hidden for a locked item.
    const engine::Label* getCountLabel(WeaponType item) const { return items[item].count; }

    // Disabled until the level's opening ends.
    engine::MenuItem* pauseItem = nullptr;
    // 1 while the guide's free use of the bomb, colour ball, path marker is pending.
    std::array<int, 3> freeItemFlag{0, 0, 0};
    bool remindArmed = true;
    // Shown by the field while balls are in the danger zone.
    AAObject* dangerLineAnimation = nullptr;
    // The bar's front, the lighting of star 1, 2, 3 and their unlit markers
    // (null once lit).
    AAObject* progressFrontAnimation = nullptr;
    std::array<AAObject*, 3> starAnimation{nullptr, nullptr, nullptr};
    std::array<engine::Sprite*, 3> starMarker{nullptr, nullptr, nullptr};
    GameScene* gameScene = nullptr;

    GameMaskLayer() = default;

protected:
    ~GameMaskLayer() override;

private:
    // One item's button, hint and count.
    struct ItemSlot {
        engine::MenuItem* button = nullptr;
        engine::Sprite* badge = nullptr;
        engine::Label* count = nullptr;
        AAObject* hint = nullptr;
        bool locked = false;
    };

    void addProgressBar();
    void addStars();
    void addLevelPlate();
    void addItemBacks();
    void addLines();
    void addMenu();
    void addItem(int index, engine::Vec2 buttonPoint, engine::Vec2 lockPoint, const char* frame, const char* hintFile,
                 void (GameMaskLayer::*action)(engine::Ref*));
    void addBadges();
    void decideLocks();
    void refreshCount(int index, int stock);
    void useShotItem(int index);
    void giveBackItem(int index);
    void stopRemindWhileDanger();
    void onRemindFinished(int index);
    void playMoneyEffect(const engine::Vec2& windowPoint);
    void freeMoneyEffect(AAObject* animation);
    bool isPauseButtonActive() const;
    bool isPauseMenuOpen() const;
    void openPauseMenu();
    GameBulletLayer* launcher() const;

    bool weaponButtonEnabled = false;
    AAObject* progressBubblesAnimation = nullptr;
    std::array<bool, 3> starLit{false, false, false};
    std::array<ItemSlot, 3> items;
    GameBulletLayer* bulletLayer = nullptr;
    std::vector<std::unique_ptr<AAObject>> moneyEffects;
};
