#pragma once

#include <string>

#include "engine/Vector.h"

class AAObject;
class LevelLayer;

namespace engine {
class Label;
class Menu;
class MenuItem;
class Node;
class Sprite;
}  // namespace engine

// The level map's head-up display, on the map layer over its scrolling
// pages: the heart panel with its count and countdown, the gold, the back
// and heart-shop buttons, the gift-style buttons down the left edge and,
// while the new-player task is open, its bar. The map layer owns it; it
// owns the animations it shows.
class LevelHud {
public:
    explicit LevelHud(LevelLayer* map);
    ~LevelHud();
    LevelHud(const LevelHud&) = delete;
    LevelHud& operator=(const LevelHud&) = delete;

    void addUI();
    void addNewGuideGift();

    void refreshHearts();
    void refreshAddHeartLabel();
    // Negative counts read as 0.
    void refreshAddHeartLabel(int hearts);
    void refreshHeartTimeLabel();
    void refreshGoldCount();
    void refreshGoldCount(int gold);
    void refreshShopIcon();
    void removeNewGuideUI();
    // The novice gift has been taken: its shaking icon goes, its name and
    // button stay hidden and off.
    void takeDownNoviceGift();
    // The map's videos left for gold; with none left the button goes out of
    // service, greyed and without its count.
    void showVideosLeft(int left);

    engine::Menu* getHudMenu() const { return hudMenu; }
    AAObject* getNoviceGiftAnimation() const { return noviceGiftAnimation; }
    engine::Sprite* getNoviceGiftName() const { return noviceGiftName; }
    engine::MenuItem* getNoviceGiftItem() const { return noviceGiftItem; }
    engine::Label* getHeartCountLabel() const { return heartCountLabel; }
    engine::Label* getHeartTimeLabel() const { return heartTimeLabel; }
    engine::Label* getGoldLabel() const { return goldLabel; }
    const engine::Vector<engine::Node*>& getTaskBarNodes() const { return taskBarNodes; }
    engine::MenuItem* getVideoGoldItem() const { return videoGoldItem; }
    engine::Label* getVideoCountLabel() const { return videoCountLabel; }
    bool isVideoFromMap() const { return videoFromMap; }
    void setVideoFromMap() { videoFromMap = true; }

private:
    void addHeartPanel();
    void addGiftPack(engine::Vector<engine::MenuItem*>& items);
    void addSignin(engine::Vector<engine::MenuItem*>& items);
    void addVideoGold(engine::Vector<engine::MenuItem*>& items);
    void addNoviceGift(engine::Vector<engine::MenuItem*>& items);
    void greyVideoGold();
    void addCoinIcon();
    void addHeartAnimation();
    engine::Label* addLabel(const char* text, float x, float y);
    AAObject* giftShake(float x, float y);
    void addTaskNode(engine::Node* node);
    static bool isItemGiftShown();

    LevelLayer* map;
    engine::Menu* hudMenu = nullptr;
    AAObject* giftPackAnimation = nullptr;
    engine::Sprite* giftPackName = nullptr;
    engine::MenuItem* giftPackItem = nullptr;
    AAObject* signinAnimation = nullptr;
    engine::Sprite* signinName = nullptr;
    engine::MenuItem* signinItem = nullptr;
    AAObject* videoGoldAnimation = nullptr;
    engine::MenuItem* videoGoldItem = nullptr;
    engine::Sprite* videoCountIcon = nullptr;
    engine::Label* videoCountLabel = nullptr;
    AAObject* noviceGiftAnimation = nullptr;
    engine::Sprite* noviceGiftName = nullptr;
    engine::MenuItem* noviceGiftItem = nullptr;
    AAObject* heartAnimation = nullptr;
    engine::Label* heartCountLabel = nullptr;
    engine::Label* heartTimeLabel = nullptr;
    engine::Label* goldLabel = nullptr;
    engine::Vector<engine::Node*> taskBarNodes;
    bool videoFromMap = false;
};
