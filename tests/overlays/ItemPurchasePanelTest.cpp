/*
 * Drives the purchase panel for level items inside a real level scene and checks what a buy, a
 * shortfall and a close do to the gold, the queued records, the shot in the gun and the held play.
 * The save is filled before the level is entered, and the field, the gun and the panel come after
 * it, because they work on the scene that entering builds. Some presses are touches dispatched at
 * a button's point, which also proves what lies on top; others call the handler directly. Each
 * case ends by asking whether the panel is still there and whether play runs.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <json/value.h>

#include "LevelStage.h"
#include "app/GameNativeCallbacks.h"
#include "board/LogicNode.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/UserDefault.h"
#include "foundation/CounterUtility.h"
#include "foundation/GameJson.h"
#include "foundation/GameUtil.h"
#include "overlays/GameBuyWeaponLayer.h"
#include "overlays/GameMaskLayer.h"
#include "overlays/GamePauseLayer.h"
#include "overlays/NewGuideLayer.h"
#include "overlays/TipLayer.h"
#include "play/Bullet.h"
#include "play/GameBulletLayer.h"
#include "play/GameScene.h"

namespace {

// The panel's place among the level scene's layers: over the guide overlay (6).
constexpr int kPanelZOrder = 7;
// The wait comes to 27 frames of 1/60 s. It must cover the whole pop-in, since a button's world
// point still moves while the panel is scaling and a tap aimed too early could miss.
constexpr float kPopInSeconds = 0.45f;

class ItemPurchasePanel : public LevelStage {
protected:
    // Level 10 with every item open, its field started, a plain red ball in
    // the gun, no stock and the gold given.
    void enterLevelTen(int gold)
    {
        // Unlocking comes before enterLevel, which copies the highest unlocked level from the save
        // into the scene.
        unlockLevelsUpTo(10);
        setStocks(0, 0, 0);
        CounterUtility::getInstance()->setCurrentGold(gold);
        enterLevel(10);
        startField(10);
        // The gun is loaded after enterLevel, as loadGun puts the shot into the scene's bullet
        // layer. The name becomes "No0", which later checks read as an unchanged shot.
        loadGun("No", 0);
        GameBulletLayer* launcher = scene->bulletLayer;
        // Nothing else in this setup gives the launcher its count label, so it is made here and
        // added to the launcher's own tree.
        launcher->mockLineCountLabel = engine::Label::create();
        launcher->addChild(launcher->mockLineCountLabel);
    }

    // What the HUD and the scene do for an item button pressed with an empty
    // stock: items off, play held, the panel added and popped in.
    GameBuyWeaponLayer* openPanel(WeaponType type)
    {
        hud->setWeaponButton(false);
        scene->gamePause();
        GameBuyWeaponLayer* opened = GameBuyWeaponLayer::create(type);
        scene->addChild(opened, kPanelZOrder);
        // The action advances with the frames, so the panel reaches its full size during the wait
        // that follows, not in this call.
        GameUtil::runLayerScaleAction(opened, [] {});
        runSeconds(kPopInSeconds);
        return opened;
    }

    // The design point a touch must hit to press the panel's button: 0 buy, 1 close.
    static engine::Vec2 buttonPoint(const GameBuyWeaponLayer* panel, int index)
    {
        // A button's position is relative to its menu, so the menu converts it to the world point
        // that tap expects. The panel must be popped in by then.
        const engine::Menu* menu = panel->getPanelMenu();
        return menu->convertToWorldSpace(menu->getChildren().at(static_cast<std::size_t>(index))->getPosition());
    }

    // The tag must belong to a direct child of the layer, since the node found is used without a
    // check.
    static engine::Vec2 hudButtonPoint(const GameMaskLayer* layer, int tag)
    {
        const engine::Node* back = layer->getChildByTag(tag);
        return layer->convertToWorldSpace(back->getPosition());
    }

    // Looks at the scene's direct children, which is where openPanel adds the panel, so a panel
    // taken off the scene counts as closed.
    bool isPanelOpen() const
    {
        for (const engine::Node* child : scene->getChildren()) {
            if (dynamic_cast<const GameBuyWeaponLayer*>(child) != nullptr) {
                return true;
            }
        }
        return false;
    }

    // Play counts as running when the HUD and the launcher are both unpaused, the overlay is
    // hidden and the pause button is both enabled and visible. One leftover hold is enough to make
    // this false.
    bool isPlayRunning() const
    {
        return !hud->isPaused() && !scene->bulletLayer->isPaused() && !overlay->isVisible() &&
               hud->pauseItem->isEnabled() && hud->pauseItem->isVisible();
    }

    std::string shotName() const { return scene->bulletLayer->currentBullet->logicNode->name; }

    // Writes one entry for each pair in the given order and keeps repeated types, so a test can
    // show which of two prices for one item wins. The text is encoded like a server body, and the
    // panel must be opened after it is stored.
    static void storePrices(const std::vector<std::pair<int, int>>& typeAndPrice)
    {
        Json::Value list(Json::objectValue);
        list["item"] = Json::Value(Json::arrayValue);
        for (const auto& [type, price] : typeAndPrice) {
            Json::Value entry(Json::objectValue);
            entry["type"] = type;
            entry["price"] = price;
            list["item"].append(entry);
        }
        const std::vector<char> encoded = serverBody(list);
        engine::UserDefault::getInstance()->setStringForKey("item_price", std::string(encoded.begin(), encoded.end()));
    }
};

// Gold and price are both 250, the edge at which a purchase still goes through and leaves exactly
// 0.
TEST_F(ItemPurchasePanel, AColourBallBoughtWithAllTheGoldIsUsedAndPlayRuns)
{
    storePrices({{2, 250}});
    enterLevelTen(250);
    GameBuyWeaponLayer* panel = openPanel(WeaponTypeColor);
    EXPECT_FLOAT_EQ(panel->getScale(), 1.0f);
    EXPECT_EQ(panel->getPriceLabel()->getString(), "250");

    tap(buttonPoint(panel, 0));

    CounterUtility* save = CounterUtility::getInstance();
    EXPECT_EQ(save->getCurrentGold(), 0);
    EXPECT_EQ(save->getValueOf("CurrentGold"), 0);
    // Action 0 takes away and action 1 adds: 250 gold (type 0) spent, one colour ball (type 2)
    // gained, then that ball used.
    const std::string records = "[{\"action\":0,\"count\":250,\"type\":0},{\"action\":1,\"count\":1,\"type\":2},"
                                "{\"action\":0,\"count\":1,\"type\":2}]";
    EXPECT_EQ(queuedRecords(), records + "\n");
    EXPECT_NE(queueFileText().find(records), std::string::npos) << queueFileText();
    EXPECT_EQ(shotName(), "No7") << "the bought ball is in the gun";
    // The ball is added to the level's stock and used in the same press, so the stock goes from 0
    // to 1 and back to 0.
    EXPECT_EQ(save->getGameColor(), 0);
    EXPECT_EQ(save->getValueOf("GameColor"), 0);
    EXPECT_EQ(save->getCurrentColor(), 0) << "the stored stock waits for the result screen";
    EXPECT_FALSE(isPanelOpen());
    EXPECT_TRUE(isPlayRunning());
    EXPECT_EQ(missingLines(), std::vector<std::string>());
}

// With 249 gold against a price of 250 the press must charge nothing, queue nothing and leave play
// held.
TEST_F(ItemPurchasePanel, OneGoldShortPromptsAndKeepsThePanelTheOnlyThingToTouch)
{
    storePrices({{2, 250}});
    enterLevelTen(249);
    GameBuyWeaponLayer* panel = openPanel(WeaponTypeColor);
    tap(buttonPoint(panel, 0));

    CounterUtility* save = CounterUtility::getInstance();
    EXPECT_EQ(save->getCurrentGold(), 249);
    // An empty JSON value is written as "null", so this means that no record was queued.
    EXPECT_EQ(queuedRecords(), "null\n");
    TipLayer* prompt = TipLayer::getInstance();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->getParent(), panel);
    EXPECT_EQ(prompt->getContentStr(), "") << "the gold-for-video offer";
    // The mark 3 stands while the prompt's offer is open; it is back at 0 once the video has paid
    // or the prompt is closed.
    EXPECT_EQ(save->getVideoUpPersent(), 3);
    EXPECT_TRUE(isPanelOpen());
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_TRUE(hud->isPaused());

    // The HUD's colour-ball button beneath the panel takes no touch, not even
    // its click, and its handler stays off: pressed with an empty stock it
    // would open a second panel's way and let play run under this one.
    const int clicks = timesPlayed("button.mp3");
    tap(hudButtonPoint(hud, GameMaskLayer::kColorBackTag));
    EXPECT_EQ(timesPlayed("button.mp3"), clicks);
    // Calling the handler directly goes round the touch order, so this checks the handler's own
    // guard and not just the panel covering the button.
    hud->cbColor(nullptr);
    EXPECT_EQ(shotName(), "No0");
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_TRUE(hud->isPaused());
    EXPECT_TRUE(isPanelOpen());

    // The prompt's video pays its gold, and the next press reads the gold afresh.
    runSeconds(kPopInSeconds);
    prompt->addGoldByVideo(nullptr);
    EXPECT_EQ(videosStarted, 1);
    GameNativeCallbacks::finishVideo();
    // The video adds 300 to the 249 held. The second press then takes 250 from 549 and leaves 299.
    EXPECT_EQ(save->getCurrentGold(), 549);
    EXPECT_EQ(save->getVideoUpPersent(), 0) << "the offer paid through its own mark";
    tap(buttonPoint(panel, 0));
    EXPECT_EQ(save->getCurrentGold(), 299);
    EXPECT_EQ(shotName(), "No7");
    EXPECT_FALSE(isPanelOpen());
    EXPECT_TRUE(isPlayRunning());
}

// No gold is held, so the press on buy leads to the prompt. Closing that prompt must clear its
// mark without closing the panel or letting play run.
TEST_F(ItemPurchasePanel, AClosedPromptLeavesNoVideoPurposeAndThePanelOpen)
{
    enterLevelTen(0);
    GameBuyWeaponLayer* panel = openPanel(WeaponTypeBoom);
    panel->buy(nullptr);
    ASSERT_NE(TipLayer::getInstance(), nullptr);
    TipLayer::getInstance()->closeCB(nullptr);
    EXPECT_EQ(CounterUtility::getInstance()->getVideoUpPersent(), 0);
    EXPECT_TRUE(isPanelOpen());
    EXPECT_TRUE(hud->isPaused());
}

TEST_F(ItemPurchasePanel, EachItemShowsItsStoredPriceChargesItAndIsUsedAtOnce)
{
    // The bomb's later entry wins; the path marker has none and keeps 300.
    storePrices({{1, 200}, {2, 120}, {1, 350}});
    // Each item leaves its own trace in the launcher: the bomb and the colour ball rename the
    // loaded shot, while the path marker switches its line on.
    const struct {
        WeaponType type;
        int price;
        int shopType;
        std::function<bool(const GameBulletLayer&)> isUsed;
    } cases[] = {
        {WeaponTypeBoom, 350, 1, [](const GameBulletLayer& gun) { return gun.currentBullet->logicNode->name == "Bm0"; }},
        {WeaponTypeColor, 120, 2, [](const GameBulletLayer& gun) { return gun.currentBullet->logicNode->name == "No7"; }},
        {WeaponTypeMock, 300, 3, [](const GameBulletLayer& gun) { return gun.isMockLineActive; }},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.shopType);
        enterLevelTen(1000);
        GameBuyWeaponLayer* panel = openPanel(test.type);
        EXPECT_EQ(panel->getPriceLabel()->getString(), std::to_string(test.price));
        panel->buy(nullptr);
        EXPECT_EQ(CounterUtility::getInstance()->getCurrentGold(), 1000 - test.price);
        Json::Value records;
        ASSERT_TRUE(GameJson::parse(queuedRecords(), records));
        // Without at least three records, the unsigned index last - 2 below would wrap round.
        ASSERT_GE(records.size(), 3u);
        const Json::ArrayIndex last = records.size() - 1;
        // The rows hold type, action and count: the gold spent, the item gained, the item used.
        // The queue is not emptied between cases, so the rows are compared with its last three
        // records.
        const int expected[3][3] = {{0, 0, test.price}, {test.shopType, 1, 1}, {test.shopType, 0, 1}};
        for (Json::ArrayIndex at = 0; at < 3; ++at) {
            const Json::Value& record = records[last - 2 + at];
            EXPECT_EQ(record["type"].asInt(), expected[at][0]);
            EXPECT_EQ(record["action"].asInt(), expected[at][1]);
            EXPECT_EQ(record["count"].asInt(), expected[at][2]);
        }
        EXPECT_TRUE(test.isUsed(*scene->bulletLayer));
        EXPECT_FALSE(isPanelOpen());
        EXPECT_TRUE(isPlayRunning());
    }
    EXPECT_EQ(missingLines(), std::vector<std::string>());
}

TEST_F(ItemPurchasePanel, ClosingResumesPlayOnlyWhenNothingElseHoldsIt)
{
    const struct {
        const char* name;
        // The lambdas capture the fixture, not its pointers, because enterLevel replaces the scene
        // and the overlay for each case after this table is built.
        std::function<void()> alsoOpen;
        bool resumes;
    } cases[] = {
        {"nothing else", [] {}, true},
        {"the pause menu", [this] { overlay->pauseLayer(); }, false},
        {"the fail screen", [this] { overlay->failLayer(); }, false},
        {"a guide", [this] { scene->addChild(NewGuideLayer::create(3, NewGuideAppearTypeLevel), 6); }, false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        enterLevelTen(500);
        GameBuyWeaponLayer* panel = openPanel(WeaponTypeBoom);
        // The second holder opens after the panel, yet the panel's z-order of 7 is above the
        // overlay's 5 and the guide's 6, so its close button must still get the touch.
        test.alsoOpen();
        const int clicks = timesPlayed("button.mp3");
        tap(buttonPoint(panel, 1));
        EXPECT_FALSE(isPanelOpen());
        EXPECT_EQ(timesPlayed("button.mp3"), clicks + 1);
        // The three checks move together: either play runs with the overlay hidden, or the HUD
        // stays paused and the overlay stays visible for whatever else is open.
        EXPECT_EQ(isPlayRunning(), test.resumes);
        EXPECT_EQ(hud->isPaused(), !test.resumes);
        EXPECT_NE(overlay->isVisible(), test.resumes);
        EXPECT_EQ(CounterUtility::getInstance()->getCurrentGold(), 500);
        EXPECT_EQ(shotName(), "No0");
    }
}

}  // namespace
