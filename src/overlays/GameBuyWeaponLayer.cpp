/*
 * Shows a panel that sells one item for gold during a level and puts the item to use at once.
 * Creation reads the prices first, then builds the pictures and the menu around them. A purchase
 * raises the stock, takes the gold, records both changes with HttpGameData and lets the level's
 * HUD spend the item before the panel closes. The panel finds the level through its parent, so it
 * has to be a direct child of the GameScene for the item to be used and play to go on.
 */
#include "overlays/GameBuyWeaponLayer.h"

#include <string>

#include "engine/AudioEngine.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/ListenToTouches.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"
#include "foundation/CounterUtility.h"
#include "foundation/GameConstants.h"
#include "foundation/HttpGameData.h"
#include "foundation/ScreenParts.h"
#include "foundation/WinResolutionUtil.h"
#include "map/StoredItemPrices.h"
#include "overlays/GameMaskLayer.h"
#include "overlays/GamePauseLayer.h"
#include "overlays/NewGuideLayer.h"
#include "overlays/TipLayer.h"
#include "play/GameScene.h"

namespace {

// The size init leaves the panel at; whoever shows it has to scale it up from there.
constexpr float kPopInScale = 0.1f;
constexpr float kPriceScale = 0.9f;
// Lifts the prompt above the panel's own children, which are added at the default order.
constexpr int kPromptZOrder = 100;

// A picture and where it sits, in layout points.
struct Placed {
    const char* file;
    engine::Vec2 at;
};

// The item's picture is a sprite frame; its name and text are picture files.
struct ItemArt {
    Placed picture;
    Placed name;
    Placed text;
};

// By WeaponType.
const ItemArt kItemArt[] = {
    {{"Bm0.png", {226.25f, 531.25f}},
     {"name_zhadan.png", {426.75f, 686.75f}},
     {"text_zhadan.png", {483.5f, 551.75f}}},
    {{"No7.png", {203.75f, 509.75f}},
     {"name_caiseqiu.png", {426.75f, 684.25f}},
     {"text_caiseqiu.png", {483.75f, 551.75f}}},
    {{"fangxiangbiao.png", {206.75f, 511.75f}},
     {"name_lujingbiaoji.png", {426.75f, 684.0f}},
     {"text_gift.png", {484.0f, 552.0f}}},
};

engine::Vec2 layout(const engine::Vec2& point)
{
    return WinResolutionUtil::getPositionFromWin(point);
}

void addAt(engine::Node* panel, engine::Node* node, const engine::Vec2& layoutPoint)
{
    node->setPosition(layout(layoutPoint));
    panel->addChild(node);
}

// Works because both enums list the items in the same order: the shop's bomb is 1, so the weapons
// 0, 1 and 2 become 1, 2 and 3.
ShopNewItemType shopTypeOf(WeaponType type)
{
    return static_cast<ShopNewItemType>(ShopNewItemTypeBoom + type);
}

const char* stockKeyOf(WeaponType type)
{
    // Indexed by WeaponType, so the order must match the enum. The counts are saved under these
    // names, and a renamed key would no longer match counts saved before.
    static const char* const keys[] = {"GameBoom", "GameColor", "GameMock"};
    return keys[type];
}

}  // namespace

GameBuyWeaponLayer* GameBuyWeaponLayer::create(WeaponType type)
{
    return engine::createAndInit<GameBuyWeaponLayer>(type);
}

bool GameBuyWeaponLayer::init(WeaponType type)
{
    if (!Layer::init()) {
        return false;
    }
    // Comes before addMenu, which prints the price, just as weaponType must be set before addUI
    // picks the art by it.
    readPrices();
    weaponType = type;
    addUI();
    addMenu();
    swallowTouches();
    setScale(kPopInScale);
    return true;
}

void GameBuyWeaponLayer::readPrices()
{
    for (WeaponType type : {WeaponTypeBoom, WeaponTypeColor, WeaponTypeMock}) {
        // Kept for the panel's life, so the price charged in buy is the very number shown on the
        // label.
        itemPrice[type] = StoredItemPrices::getPrice(shopTypeOf(type));
    }
}

void GameBuyWeaponLayer::addUI()
{
    engine::LayerColor* dim = engine::LayerColor::create(kBlackDim);
    dim->setScale(kDimScaleWide);
    addChild(dim);
    addAt(this, ScreenParts::pictureSprite("diamonds_back.png"), {385.75f, 507.75f});
    const ItemArt& art = kItemArt[weaponType];
    addAt(this, ScreenParts::frameSprite(art.picture.file), art.picture.at);
    addAt(this, ScreenParts::pictureSprite(art.name.file), art.name.at);
    addAt(this, ScreenParts::pictureSprite(art.text.file), art.text.at);
    addAt(this, ScreenParts::frameSprite("diamonds_bubble.png"), {210.25f, 522.0f});
    addAt(this, ScreenParts::frameSprite("buyone.png"), {209.75f, 426.75f});
}

void GameBuyWeaponLayer::addMenu()
{
    engine::MenuItem* buyItem = ScreenParts::frameButton("diamonds_buy.png", "diamonds_buy1.png",
                                                         [this](engine::Ref* sender) { buy(sender); });
    buyItem->setPosition(layout({485.0f, 445.25f}));
    engine::MenuItem* closeItem = ScreenParts::frameButton("shopclose.png", "shopclose2.png",
                                                           [this](engine::Ref* sender) { close(sender); });
    closeItem->setPosition(layout({686.0f, 718.25f}));
    panelMenu = engine::Menu::create(buyItem, closeItem);
    panelMenu->setPosition(engine::Vec2::ZERO);
    addChild(panelMenu);
    priceLabel = ScreenParts::fontLabel("buyprices.fnt", std::to_string(itemPrice[weaponType]));
    priceLabel->setScale(kPriceScale);
    // Added after the menu, so the price is drawn over the buy button instead of beneath it.
    addAt(this, priceLabel, {506.0f, 452.75f});
}

void GameBuyWeaponLayer::swallowTouches()
{
    // Returning true claims the touch, and swallowing then keeps it from the level beneath.
    engine::listenToTouches(this, engine::SwallowTouches::Yes,
                            {[](engine::Touch*, engine::Event*) { return true; }, nullptr, nullptr});
}

// Null when the parent is not a GameScene or the panel has no parent, so callers test the result.
GameScene* GameBuyWeaponLayer::levelScene() const
{
    return dynamic_cast<GameScene*>(getParent());
}

void GameBuyWeaponLayer::buy(engine::Ref* /*sender*/)
{
    CounterUtility* save = CounterUtility::getInstance();
    const int price = itemPrice[weaponType];
    // A price equal to the gold is still affordable: 50 gold and a price of 50 leave 0. The test
    // comes before any change, so a refused purchase alters neither stock nor gold.
    if (price > save->getCurrentGold()) {
        // The HUD's items stay off: the panel is still the one thing to touch.
        addGetGoldLayer();
        return;
    }
    // The stock has to be raised before useBoughtItem, whose HUD handler spends from it.
    addOneToStock();
    save->setCurrentGold(save->getCurrentGold() - price);
    save->setvalue(save->getCurrentGold(), "CurrentGold");
    HttpGameData* queue = HttpGameData::getInstance();
    queue->httpGameDataConfirm(ShopNewItemTypeGold, HttpGameDataConfirmActionSpend, price);
    queue->httpGameDataConfirm(shopTypeOf(weaponType), HttpGameDataConfirmActionGain, 1);
    // Saved after both entries are in, so the gold spent and the item gained are stored together.
    queue->saveHttpConfirmData();
    // Has to precede close, which takes the panel off its parent and with that its way to the HUD.
    useBoughtItem();
    close(nullptr);
}

void GameBuyWeaponLayer::addOneToStock() const
{
    CounterUtility* save = CounterUtility::getInstance();
    int stock = 0;
    switch (weaponType) {
    case WeaponTypeBoom:
        stock = save->getGameBoom() + 1;
        save->setGameBoom(stock);
        break;
    case WeaponTypeColor:
        stock = save->getGameColor() + 1;
        save->setGameColor(stock);
        break;
    case WeaponTypeMock:
        stock = save->getGameMock() + 1;
        save->setGameMock(stock);
        break;
    }
    // The switch changed the count held in memory; this writes the same number under the item's
    // key, so 2 becomes 3 in both.
    save->setvalue(stock, stockKeyOf(weaponType));
}

// The HUD's own handler spends the bought item as if its button were pressed.
void GameBuyWeaponLayer::useBoughtItem() const
{
    const GameScene* scene = levelScene();
    GameMaskLayer* hud = scene != nullptr ? scene->maskLayer : nullptr;
    // Without a level or its HUD the item simply stays in the stock.
    if (hud == nullptr) {
        return;
    }
    // The HUD's items are off while the panel is up and go on before the handler runs, as for a
    // real press.
    hud->setWeaponButton(true);
    switch (weaponType) {
    case WeaponTypeBoom:
        hud->cbBoom(nullptr);
        break;
    case WeaponTypeColor:
        hud->cbColor(nullptr);
        break;
    case WeaponTypeMock:
        // The path marker's handler goes by another name than its WeaponType.
        hud->cbLine(nullptr);
        break;
    }
}

void GameBuyWeaponLayer::addGetGoldLayer()
{
    CounterUtility::getInstance()->isVideoUpGoldInGame();
    // The offer's video is paid through the prompt's own mark; once the
    // prompt is gone the purpose must not linger for a later map video.
    addChild(TipLayer::create("Tip", "", [] { CounterUtility::getInstance()->isNotVideoUpPersent(); }),
             kPromptZOrder);
}

// The scene shows its overlay layer empty while the panel holds play; with
// a pause menu or a result screen in it, or a guide over the level, play
// belongs to that overlay and stays held.
bool GameBuyWeaponLayer::isPlayHeldByAnotherOverlay() const
{
    const GameScene* scene = levelScene();
    if (scene == nullptr) {
        return false;
    }
    if (scene->pauseOverlayLayer != nullptr && scene->pauseOverlayLayer->getChildrenCount() > 0) {
        return true;
    }
    // A guide is recognised by its type among the scene's direct children; one nested deeper would
    // not be found.
    for (const engine::Node* child : scene->getChildren()) {
        if (dynamic_cast<const NewGuideLayer*>(child) != nullptr) {
            return true;
        }
    }
    return false;
}

void GameBuyWeaponLayer::close(engine::Ref* /*sender*/)
{
    // The call can come from a button the panel itself owns, and removal may drop the last
    // reference, so this one holds the panel until the method returns.
    const engine::RefPtr<GameBuyWeaponLayer> keepAlive(this);
    engine::AudioEngine::getInstance()->playEffect("button.mp3");
    GameScene* scene = levelScene();
    if (scene != nullptr && !isPlayHeldByAnotherOverlay()) {
        scene->gameContinue();
    } else if (scene != nullptr && scene->maskLayer != nullptr) {
        // Play stays held by the other overlay, so the HUD's items go off again; useBoughtItem may
        // have just switched them on.
        scene->maskLayer->setWeaponButton(false);
    }
    // Comes last, because levelScene goes through the parent, which is gone after this.
    removeFromParentAndCleanup(true);
}
