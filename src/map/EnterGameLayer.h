#pragma once

#include <vector>

#include "overlays/NewGuideCommon.h"
#include "engine/Layer.h"
#include "engine/Vec2.h"

class AAObject;
class LevelLayer;

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Label;
class MenuItem;
class Touch;
}  // namespace engine

// The dialog the level map opens on an unlocked level: the level's number
// and stars, the three items for sale and the start button. Items are paid
// from a working copy of the gold (CounterUtility's EnterGoldNum) that only
// the start writes back, so closing the dialog drops every purchase. The
// map adds it at z 5 with its own input off and pops it in.
class EnterGameLayer : public engine::Layer, public NewGuideCommon {
public:
    // Slots 1 bomb, 2 colour ball, 3 path marker: slot k sells the item of
    // ShopNewItemType k and its frame carries tag k.
    static constexpr int kSlotCount = 3;
    static constexpr int kMenuTag = 10;
    static constexpr int kBackTag = 11;
    static constexpr int kFirstPriceTag = 12;
    static constexpr int kFirstCoinTag = 15;
    static constexpr int kFirstExtraFrameTag = 4;
    static constexpr int kFirstChooseTag = 7;
    static constexpr int kFirstInUseTag = 18;
    static constexpr int kFirstClickTag = 21;

    static EnterGameLayer* create(int level);

    using engine::Layer::init;
    bool init(int level);

    // The dialog's touch listener and its menu.
    void setTouchEnabled(bool enabled);

    bool onTouchBegin(engine::Touch* touch, engine::Event* event);
    void onTouchMove(engine::Touch* touch, engine::Event* event);
    void onTouchEnd(engine::Touch* touch, engine::Event* event);

    void explain();
    void close();
    // The start button: three hearts, their flight, then start.
    void costHearts();
    void start();

    // A server reward of a map video that arrives while the dialog is open
    // (item ids 0 gold, 1 to 3 the slots' items): it joins the working gold
    // and the counts, so the start writes it back instead of overwriting it,
    // and does not count it as gold spent. The map grants it to the stored
    // values itself.
    void addVideoReward(int itemId, int count);

    // No guide overlay ever opens on the dialog: its hand is its own.
    std::vector<engine::Rect> getGuideTouchRectByTag(int tag) override;
    void startGuide() override {}
    void finishGuide(NewGuide*) override {}

    void onExit() override;

    int getLevel() const { return level; }
    bool isItemLocked(int slot) const { return itemLocked[slot - 1]; }
    int getItemCount(int slot) const { return itemCount[slot - 1]; }
    int getItemPrice(int slot) const { return itemPrice[slot - 1]; }
    engine::Label* getCountLabel(int slot) const { return countLabel[slot - 1]; }
    AAObject* getHandAnimation() const { return handAnimation; }

    EnterGameLayer() = default;

protected:
    ~EnterGameLayer() override;

private:
    void addTouchListener();
    void lockSlots();
    void addItems();
    void addStars();
    void addMenu();
    void addHandGuide();
    void runHandAnimation();
    struct SlotPictureRow;
    void addProps();
    void addSlotPictureRow(const SlotPictureRow& row);
    void addSlotPicture(int slot);
    void showFreeItem();
    bool isHandGuideLevel() const;

    // The first open slot in which the touch both began and ended, or 0.
    int slotUnder(const engine::Vec2& point) const;
    void buy(int slot);
    void askForGold();
    void forgetGoldVideoUnlessStarted();
    void showCount(int slot);

    void flyHearts();
    void playCostHeartsAnimation();
    void onCostHeartsAnimationFinished();
    // False, spending nothing, when the purchase could not be stored.
    bool storePurchase();
    // The records of what storePurchase stored, queued once the hearts are.
    void queuePurchase();
    // Closes the dialog; the map gets its input back unless a screen that
    // opened in its place keeps it off.
    void leave(bool givesMapInputBack);
    LevelLayer* levelLayer() const;

    int level = 0;
    int maxUnlockLevel = 0;
    bool itemLocked[kSlotCount] = {};
    int itemCount[kSlotCount] = {};
    int itemPrice[kSlotCount] = {300, 300, 300};
    engine::Label* countLabel[kSlotCount] = {};
    bool slotTouchBegan[kSlotCount] = {};
    engine::EventListenerTouchOneByOne* touchListener = nullptr;
    AAObject* handAnimation = nullptr;
    AAObject* costHeartsAnimation = nullptr;
    engine::MenuItem* explainItem = nullptr;
    engine::MenuItem* closeItem = nullptr;
    engine::MenuItem* startItem = nullptr;
    int goldSpent = 0;
    int itemsBought[kSlotCount] = {};
};
