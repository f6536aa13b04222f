#pragma once

#include <memory>
#include <string>

#include "engine/Layer.h"
#include "overlays/PausePanel.h"
#include "overlays/ResultAnimations.h"

class AAObject;
class GameScene;
class HttpLoading;

namespace engine {
class HttpClient;
class HttpResponse;
class Label;
class LayerColor;
class Menu;
}  // namespace engine

// The level's overlay layer, shown and hidden as a whole: the pause panel,
// the win and fail screens with their buttons back to the map, the
// three-star purchase and the in-level video reward. Its live instance is
// how the rewarded-video callback reaches it; the reward's reply reaches the
// layer that asked, or, once that layer has gone, the save alone.
class GamePauseLayer : public engine::Layer {
public:
    static constexpr int kPanelTag = 1;
    static constexpr int kScoreTag = 10;
    static constexpr int kBestScoreTag = 11;
    static constexpr int kMusicOffTag = 12;
    static constexpr int kSoundOffTag = 13;
    // The result menu and its buy-three-stars item.
    static constexpr int kResultMenuTag = 14;
    // The three-star dialog's menu and its buy item.
    static constexpr int kThreeStarMenuTag = 17;
    static constexpr int kPriceTag = 18;
    static constexpr int kCoinsTag = 19;
    static constexpr int kThreeStarAnimationTag = 20;
    // Levels whose every win offers a rewarded video.
    static constexpr int videoBonusLevels[10] = {9, 15, 29, 33, 41, 55, 66, 79, 82, 93};

    static GamePauseLayer* create();
    // The overlay layer of the running level, or null.
    static GamePauseLayer* getInstance();

    // Loads the win screen's animations.
    bool init() override;

    // The pause panel.
    void pauseLayer();
    void cbBackToGame(engine::Ref* sender);
    void cbMusic(engine::Ref* sender);
    void cbSound(engine::Ref* sender);

    // The ways out of the level.
    void cbRepaly(engine::Ref* sender);
    void cbBackToLevel(engine::Ref* sender);
    void cbNextLevel(engine::Ref* sender);

    // The result screens.
    void winLayer();
    void failLayer();
    void addWinFailFont(bool isWin);
    void addWinFailMenu(bool isWin);
    // The level's item stocks become the stored ones.
    void balanceItems();
    // The win-video counter.
    void checkEightGift();
    void upPersentForGold(engine::Ref* sender);

    // The three-star purchase.
    void buyThreeStarLayerFun();
    void buyThreeStar(engine::Ref* sender);
    void buyThreeStarAction();
    void buyThreeStarClose(engine::Ref* sender);

    // The in-level video reward.
    void videoShowEnd(bool watched);
    void httpOnVideoShowEndRequestCB(engine::HttpClient* client, engine::HttpResponse* response);
    // `reportId` names the journaled report the reward answers.
    void addVideoRewardLayer(int itemId, int count, const std::string& reportId = "");
    void getVideoRewardCB(engine::Ref* sender, int itemId, int count);
    void removeHttpLoading();

    void cleanAni();
    void cleanDel();

    GameScene* gameScene = nullptr;
    int threeStarPrice = 400;
    bool isFailScreen = false;
    bool threeStarBought = false;
    int shownStars = 0;
    engine::Label* coinsLabel = nullptr;
    engine::Label* heartsLabel = nullptr;
    engine::Layer* threeStarDialog = nullptr;
    HttpLoading* waitingOverlay = nullptr;

    GamePauseLayer() = default;

protected:
    ~GamePauseLayer() override;

private:
    void continuePlay();
    void leaveLevel();
    engine::LayerColor* addResultDim(int zOrder);
    void showFlower();
    void addThreeStarOffer(engine::Menu* menu);
    void readThreeStarPrice();
    void showBoughtStars();
    void askVideoReward();
    // The reward's request has its answer: the result menu may take touches again.
    void endVideoRequest();
    // The result menu takes touches while neither the three-star dialog is
    // open nor a reward is on its way: its buttons leave the level.
    void refreshResultMenu();
    static void keepVideoRewardOffStage(const engine::HttpResponse* response);
    void replaceWithWinScreen();

    PausePanel pausePanel{*this};
    ResultAnimations resultAnimations{*this};
    AAObject* threeStarAnimation = nullptr;
    // One reward request may be sent again after the login it caused.
    bool hasAskedAfterLogin = false;
    // Reward requests sent and not yet answered.
    int videoRequestsOut = 0;
    // Cleared when the layer goes: a reply that comes later grants its
    // reward to the save and touches no layer.
    std::shared_ptr<bool> isLayerAlive = std::make_shared<bool>(true);
};
