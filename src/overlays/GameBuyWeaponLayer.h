#pragma once

#include <array>

#include "engine/Layer.h"
#include "overlays/WeaponType.h"

class GameScene;

namespace engine {
class EventListenerTouchOneByOne;
class Label;
class Menu;
}  // namespace engine

// The panel that sells one in-level item for gold while play is held. It is
// opened by the HUD when that item's stock is empty, as a child of the level
// scene, and hands the bought item straight to the HUD's button handler.
class GameBuyWeaponLayer : public engine::Layer {
public:
    static GameBuyWeaponLayer* create(WeaponType type);

    using engine::Layer::init;
    bool init(WeaponType type);

    // Buys one item with the stored gold and uses it at once; with too little
    // gold offers gold for a video and stays open.
    void buy(engine::Ref* sender);
    // Resumes play unless something else still holds it, and goes.
    void close(engine::Ref* sender);
    // The gold-for-video prompt, over the panel.
    void addGetGoldLayer();

    WeaponType getWeaponType() const { return weaponType; }
    int getItemPrice(WeaponType type) const { return itemPrice[type]; }
    const engine::Label* getPriceLabel() const { return priceLabel; }
    engine::Menu* getPanelMenu() const { return panelMenu; }

    GameBuyWeaponLayer() = default;

protected:
    ~GameBuyWeaponLayer() override = default;

private:
    void addUI();
    void addMenu();
    // Nothing beneath the panel takes a touch while it is open: the HUD's
    // item buttons are live nodes of a held layer.
    void swallowTouches();
    void readPrices();
    GameScene* levelScene() const;
    bool isPlayHeldByAnotherOverlay() const;
    void addOneToStock() const;
    void useBoughtItem() const;

    WeaponType weaponType = WeaponTypeBoom;
    std::array<int, 3> itemPrice{300, 300, 300};
    engine::Label* priceLabel = nullptr;
    engine::Menu* panelMenu = nullptr;
};
