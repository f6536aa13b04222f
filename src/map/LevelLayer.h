#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "overlays/NewGuideCommon.h"
#include "shop/ShopType.h"
#include "engine/Layer.h"
#include "engine/Map.h"
#include "engine/Rect.h"
#include "engine/Vector.h"
#include "engine/Vec2.h"

class AAObject;
class HttpLoading;
class LevelHud;
class MapPopupQueue;
class MapPopups;
class ScrollViewWithNoSwallow;
class UnlockWalk;
class WorldSwitch;

namespace engine {
class Event;
class HttpClient;
class HttpResponse;
class EventListenerTouchOneByOne;
class Sprite;
class Touch;
}  // namespace engine

// The direction of a world switch.
enum AirLoadType {
    AirLoadTypeNext = 0,
    AirLoadTypePrevious = 1,
};

// The level map of one world: three stacked pages, the world's decorations,
// a button per level with its number, stars and star gate, and the cloud
// bands that switch worlds, all on a vertical scroll view. A tap on an open
// level opens its entry dialog. Its live instance receives the end of a
// rewarded video watched from the map. It hosts the map's guide.
class LevelLayer : public engine::Layer, public NewGuideCommon {
public:
    // Popups, the entry dialog and the guide sit at this z or above.
    static constexpr int kPopupZ = 5;
    // The level buttons and the avatar in the world's container.
    static constexpr int kButtonZ = 2;

    // The world (0 to 3), whether the avatar walks to the newest unlocked
    // level, and the level whose entry dialog opens at once (0 for none).
    static LevelLayer* create(int levelType, bool isNeedMove, int nextLevel);
    // The level map that is alive, or null.
    static LevelLayer* getInstance();

    using engine::Layer::init;
    bool init(int levelType, bool isNeedMove, int nextLevel);
    void onEnter() override;
    // The heart panel follows the heart timer every frame.
    void update(float dt) override;

    // A rewarded video ended while the map is alive: the gold a prompt
    // offered for it, then the server's reward.
    void videoShowEnd(bool watched);
    void addVideoRewardLayer(int itemId, int count);
    void getVideoRewardCB(engine::Ref* sender, int itemId, int count);
    // The waiting overlay while a request of the map is on its way.
    void addHttpLoading();
    void removeHttpLoading();
    HttpLoading* getWaitingOverlay() const;
    void httpOnNewuserTaskRequestCB(engine::HttpClient* client, engine::HttpResponse* response);
    void httpOnCheckBonusHttpRequestSigninCB(engine::HttpClient* client, engine::HttpResponse* response);
    void httpOnCheckListHttpRequestCB(engine::HttpClient* client, engine::HttpResponse* response);
    void httpOnVideoShowEndRequestCB(engine::HttpClient* client, engine::HttpResponse* response);

    virtual int getLevelType() const { return LevelType; }
    virtual void setLevelType(int levelType) { LevelType = levelType; }
    virtual bool getIsNeedMove() const { return IsNeedMove; }
    virtual void setIsNeedMove(bool isNeedMove) { IsNeedMove = isNeedMove; }
    virtual int getNextLevel() const { return NextLevel; }
    virtual void setNextLevel(int nextLevel) { NextLevel = nextLevel; }

    // Builders of one world; the world switch runs them again.
    void parsePosition();
    void addBack();
    void addEffects();
    void addItems();
    void addScrollLayer();

    void addEventListener();
    bool onTouchBegin(engine::Touch* touch, engine::Event* event);
    void onTouchMove(engine::Touch* touch, engine::Event* event);
    void onTouchEnd(engine::Touch* touch, engine::Event* event);
    // The map's whole input: its listener and the scroll view. The last call wins.
    virtual void setLevelLayerTouchEnabled(bool enabled);
    // A popup closes: the input comes back unless another one, or a
    // request, is still open over the map. `closing` may still be a child.
    void restoreInput(const engine::Node* closing);
    bool isLevelLayerTouchEnabled() const;
    // The map's own popups come one at a time: one due while another is up
    // (`closing` aside) waits, and opens in place of the input's return when
    // that one closes.
    void openWhenNoPopup(const std::function<void()>& open, const engine::Node* closing = nullptr);
    // The vertical scroll percentage that brings the level's button to the
    // middle of the screen (0 top, 100 bottom).
    float countPercentLevel(int level) const;
    void addEnterGameLayer(int level);
    void airLoading(engine::Ref* sender, AirLoadType type);

    // The avatar on the newest level of the shown world, the unlock walk to
    // it and what opens by itself after entering.
    void addBird();
    // A new fish of world 0 at one of its three places, replaced when it ends.
    void addFish();
    // The popups the map's sequences and HUD open.
    void addNewGuideGiftUI(engine::Ref* sender);
    void addGiftNovice();
    void addSignin();

    // The level-1 guide of a new player, after the sign-in popup.
    void useNewGuide();
    // The guide overlay's hooks on the map: the touch area of a level's
    // button in world space (none for a level the map does not show), the
    // start of a guide, which holds the scroll view still, and the end of a
    // step, which opens the entry dialog of the level it names. A guide that
    // ends on no level gives the map its scroll view and input back.
    std::vector<engine::Rect> getGuideTouchRectByTag(int tag) override;
    void startGuide() override;
    void finishGuide(NewGuide* step) override;

    // The HUD over the pages.
    void addUI();
    void addNewGuideGift();
    void refreshHearts();
    virtual void refreshAddHeartLabel();
    void refreshAddHeartLabel(int hearts);
    void refreshHeartTimeLabel();
    virtual void refreshGoldCount();
    void refreshGoldCount(int gold);
    virtual void refreshShopIcon();
    virtual void removeNewGuideUI();
    LevelHud* getHud() const { return hud.get(); }
    // The HUD's buttons.
    void itemBackCB(engine::Ref* sender);
    void addMoneyItemCB_Fake(engine::Ref* sender);
    void addHeartItemCB(engine::Ref* sender);
    // The shop (0 hearts, 1 gold) over the map, whose input the caller has
    // switched off; the shop's close gives it back.
    void addShopLayer(ShopType type, std::vector<char>* reply);
    void addGift1(engine::Ref* sender);
    void addGoldFromVideo(engine::Ref* sender);
    void httpSignin();

    const engine::Map<int, engine::Sprite*>& getLevelButtons() const { return levelButtons; }
    engine::Node* getContainLayer() const { return containLayer; }
    ScrollViewWithNoSwallow* getScrollView() const { return scrollView; }
    // True when the level has a place on the map.
    bool hasLevelPosition(int level) const { return levelPositions.count(level - 1) != 0; }
    engine::Vec2 getLevelPosition(int level) const;

    LevelLayer();

protected:
    ~LevelLayer() override;

private:
    void addLevelButton(int level, int maxUnlocked);
    void rebuildWorld();
    void discardWorldAnimations();
    void resetButtonScales();
    void openEntryPopup();
    static bool isLevelLocked(int level);

    int LevelType = 0;
    bool IsNeedMove = false;
    int NextLevel = 0;
    engine::Node* containLayer = nullptr;
    ScrollViewWithNoSwallow* scrollView = nullptr;
    engine::EventListenerTouchOneByOne* touchListener = nullptr;
    int pageHeight = 0;
    // By level - 1, only for levels of the level table that have a place in
    // the position file.
    std::map<int, engine::Vec2> levelPositions;
    // By level - 1; each button's tag is its level.
    engine::Map<int, engine::Sprite*> levelButtons;
    bool touchMoved = false;
    int touchedLevel = 0;
    engine::Vec2 touchStart;
    AAObject* fishAnimation = nullptr;
    std::vector<AAObject*> decorations;
    std::unique_ptr<LevelHud> hud;
    std::unique_ptr<MapPopups> popups;
    std::unique_ptr<MapPopupQueue> popupQueue;
    std::unique_ptr<WorldSwitch> worldSwitch;
    std::unique_ptr<UnlockWalk> walk;
};
