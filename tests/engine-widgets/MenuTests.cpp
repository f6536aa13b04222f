/*
 * Drives menus by sending touches to the event dispatcher and watching who gets them. SetUp lays a
 * counting background layer under a popup layer whose menu holds one button; a touch the menu
 * claims is swallowed and ends up in taps_, any other one raises backgroundTouches_. The tests
 * vary the state of button, menu and ancestors, follow a press through its phases, bind callbacks
 * in several ways, and remove a popup from inside its own button's callback. The last ones cover
 * construction, fading and tinting of nested parts, and dumps.
 */
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "WidgetsFixture.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Layer.h"
#include "engine/LayerColor.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/SceneDump.h"
#include "engine/Sprite.h"

using engine::Layer;
using engine::Menu;
using engine::MenuItem;
using engine::MenuItemImage;
using engine::MenuItemSprite;
using engine::Node;
using engine::Ref;
using engine::Sprite;
using engine::Vec2;
using Phase = engine::EventDispatcher::TouchPhase;

namespace {

// A popup with a close button that, like the game's dialogs, removes the popup
// and then goes on using its members.
class Popup : public Layer {
public:
    // The flag belongs to the caller and is written by the destructor, so it has to outlive the
    // popup.
    static Popup* create(bool* destroyed)
    {
        auto* popup = engine::createAndInit<Popup>();
        popup->destroyed_ = destroyed;
        return popup;
    }

    void closeItemCB(Ref* /*sender*/)
    {
        // From here on the popup has no parent. The next line still reads one member and writes
        // another, which is valid only while the code that called back holds on to the popup.
        removeFromParentAndCleanup(true);
        wasStillAlive_ = !*destroyed_;
    }

protected:
    ~Popup() override
    {
        // If removal destroyed the popup at once, this would run before closeItemCB had set the
        // flag, and fail. It also fails for a popup destroyed without its callback having run.
        EXPECT_TRUE(wasStillAlive_);
        *destroyed_ = true;
    }

private:
    bool* destroyed_ = nullptr;
    bool wasStillAlive_ = false;
};

// The button is 40 x 20 design units (an 80 x 40 picture at content scale 2)
// centred on the window centre (160, 240) of the 320 x 480 design space.
class EngineMenu : public WidgetsFixture {
protected:
    // The button covers x 140..180 and y 230..250. This point is inside but off its centre, so it
    // falls outside once the popup shrinks about the window centre.
    const Vec2 kOnButton{170.0f, 245.0f};
    const Vec2 kOffButton{100.0f, 100.0f};

    void SetUp() override
    {
        WidgetsFixture::SetUp();
        // Cleared by hand because a test may call SetUp again on the same fixture object.
        taps_.clear();
        backgroundTouches_ = 0;
        resources().writePng("button.png", 80, 40);
        resources().writePng("button_down.png", 80, 40);
        resources().writePng("button_off.png", 80, 40);
        scene_ = startScene();

        // The screen below the popup: claims every touch, swallows none.
        Layer* background = Layer::create();
        scene_->addChild(background, 0);
        engine::EventListenerTouchOneByOne* listener = engine::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            // Runs for the Began phase only, so one tap adds one.
            ++backgroundTouches_;
            return true;
        };
        dispatcher().addEventListenerWithSceneGraphPriority(listener, background);

        popup_ = Layer::create();
        scene_->addChild(popup_, 5);
        // The callback keeps only the sender's pointer, which tests use for identity and count.
        item_ = MenuItemImage::create("button.png", "button_down.png", "button_off.png",
                                      [this](Ref* sender) { taps_.push_back(sender); });
        item_->setPosition(160, 240);
        menu_ = Menu::create(item_, nullptr);
        // A new menu sits at the window centre; without this the item's (160, 240) would be added
        // to that and land at (320, 480).
        menu_->setPosition(Vec2::ZERO);
        popup_->addChild(menu_);
    }

    static engine::EventDispatcher& dispatcher() { return *director().getEventDispatcher(); }

    // A complete press with one touch id and no movement between its two phases.
    void tap(const Vec2& at)
    {
        dispatcher().dispatchTouch(Phase::Began, 1, at);
        dispatcher().dispatchTouch(Phase::Ended, 1, at);
    }

    engine::Scene* scene_ = nullptr;
    Layer* popup_ = nullptr;
    Menu* menu_ = nullptr;
    MenuItemImage* item_ = nullptr;
    std::vector<Ref*> taps_;
    int backgroundTouches_ = 0;
};

TEST_F(EngineMenu, Touch_ClaimedAndSwallowedOnlyOnAnEnabledVisibleItemOfAShownMenu)
{
    struct Case {
        std::string name;
        // These lambdas capture the fixture, not the nodes, and so read item_, menu_ and popup_
        // when called. That is why they reach the objects the latest SetUp built, although the
        // table was made before them.
        std::function<void()> arrange;
        Vec2 at;
        bool expectTap;
    };
    // At scale 0.1 the button shrinks to 158..162 by 239..241, so (170, 245) misses it. An item at
    // scale 2 covers 120..200 by 220..260, so (195, 255) hits it although it lies outside the
    // unscaled button.
    const std::vector<Case> cases = {
        {"plain", [] {}, kOnButton, true},
        {"off the item", [] {}, kOffButton, false},
        {"item disabled", [this] { item_->setEnabled(false); }, kOnButton, false},
        {"item hidden", [this] { item_->setVisible(false); }, kOnButton, false},
        {"menu disabled", [this] { menu_->setEnabled(false); }, kOnButton, false},
        {"menu hidden", [this] { menu_->setVisible(false); }, kOnButton, false},
        {"ancestor hidden", [this] { popup_->setVisible(false); }, kOnButton, false},
        {"menu paused", [this] { menu_->pause(); }, kOnButton, false},
        // A dialog still popping in at scale 0.1 is a tenth of its size about the window centre.
        {"popup at scale 0.1", [this] { popup_->setScale(0.1f); }, kOnButton, false},
        {"item scaled up", [this] { item_->setScale(2.0f); }, Vec2(195.0f, 255.0f), true},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh stage. The framework also calls SetUp before the body and
        // TearDown after it, so both must bear being run again on the same object.
        SetUp();
        c.arrange();
        tap(c.at);
        EXPECT_EQ(taps_.size(), c.expectTap ? 1u : 0u) << c.name;
        // Each touch ends in exactly one of the two places: one tap and no background touch, or
        // the reverse.
        EXPECT_EQ(backgroundTouches_, c.expectTap ? 0 : 1) << c.name << ": swallowed exactly when claimed";
        TearDown();
    }
}

TEST_F(EngineMenu, Item_ShowsTheSelectedImageWhilePressedOnItAndActivatesOnlyWhenReleasedOnIt)
{
    Node* normal = item_->getNormalImage();
    Node* pressed = item_->getSelectedImage();
    dispatcher().dispatchTouch(Phase::Began, 1, kOnButton);
    EXPECT_TRUE(item_->isSelected());
    EXPECT_TRUE(pressed->isVisible());
    EXPECT_FALSE(normal->isVisible());

    // The press is still tracked while the finger is off the button: leaving drops the selection
    // and coming back restores it.
    dispatcher().dispatchTouch(Phase::Moved, 1, kOffButton);
    EXPECT_FALSE(item_->isSelected());
    EXPECT_TRUE(normal->isVisible());
    dispatcher().dispatchTouch(Phase::Moved, 1, kOnButton);
    EXPECT_TRUE(item_->isSelected());
    dispatcher().dispatchTouch(Phase::Moved, 1, kOffButton);
    dispatcher().dispatchTouch(Phase::Ended, 1, kOffButton);
    // Only the place of release decides; that the touch began on the item and returned to it once
    // does not count.
    EXPECT_TRUE(taps_.empty()) << "released off the item";

    tap(kOnButton);
    ASSERT_EQ(taps_.size(), 1u);
    EXPECT_EQ(taps_[0], item_);
    EXPECT_FALSE(item_->isSelected());
    EXPECT_TRUE(normal->isVisible());
}

TEST_F(EngineMenu, Item_DisabledShowsItsDisabledImageOrElseTheNormalOne)
{
    item_->setEnabled(false);
    EXPECT_TRUE(item_->getDisabledImage()->isVisible());
    EXPECT_FALSE(item_->getNormalImage()->isVisible());

    // The disabled picture need not be another file; here it is the same one with a grey tint.
    Sprite* tinted = Sprite::create("button.png");
    tinted->setColor(engine::Color3B(150, 150, 150));
    MenuItemSprite* taskButton = MenuItemSprite::create(Sprite::create("button.png"), nullptr, tinted);
    taskButton->setEnabled(false);
    EXPECT_TRUE(tinted->isVisible());
    // With neither a selected nor a disabled sprite, the normal one has to stay visible, or the
    // item would vanish.
    MenuItemSprite* lock = MenuItemSprite::create(Sprite::create("button.png"), nullptr);
    lock->setEnabled(false);
    EXPECT_TRUE(lock->getNormalImage()->isVisible());
}

TEST_F(EngineMenu, ItemWithoutCallback_ClaimsTheTouchAndDoesNothing)
{
    MenuItemSprite* lock = MenuItemSprite::create(Sprite::create("button.png"), nullptr);
    lock->setPosition(60, 60);
    menu_->addChild(lock);
    tap(Vec2(60, 60));
    // A zero here means that the item swallowed the touch even though it had nothing to call.
    EXPECT_EQ(backgroundTouches_, 0);
    EXPECT_TRUE(taps_.empty());
}

// Records its calls in two parallel lists, so entry i of each belongs to the same call.
struct WorldSwitch {
    void airLoading(Ref* sender, int type)
    {
        senders.push_back(sender);
        types.push_back(type);
    }
    std::vector<Ref*> senders;
    std::vector<int> types;
};

TEST_F(EngineMenu, Callback_BoundWithExtraArgumentsGetsTheSenderAndThem)
{
    WorldSwitch map;
    // The placeholder passes on the sender, and the fixed 0 or 1 follows it. bind stores the
    // address of map, so map must live for as long as the items can be tapped.
    MenuItemSprite* next = MenuItemSprite::create(Sprite::create("button.png"), nullptr,
                                                  std::bind(&WorldSwitch::airLoading, &map, std::placeholders::_1, 0));
    MenuItemImage* previous = MenuItemImage::create(
        "button.png", "", std::bind(&WorldSwitch::airLoading, &map, std::placeholders::_1, 1));
    // Both positions are clear of each other and of the fixture's button at the centre, so each
    // tap can hit only one item.
    next->setPosition(60, 400);
    previous->setPosition(60, 60);
    menu_->addChild(next);
    menu_->addChild(previous);
    tap(Vec2(60, 400));
    tap(Vec2(60, 60));
    EXPECT_EQ(map.senders, (std::vector<Ref*>{next, previous}));
    EXPECT_EQ(map.types, (std::vector<int>{0, 1}));
}

TEST_F(EngineMenu, Popup_RemovedWithCleanupFromItsOwnButtonCallbackGoesSafely)
{
    bool destroyed = false;
    Popup* shop = Popup::create(&destroyed);
    // Order 100 puts this popup above the fixture's at 5. Their buttons lie in the same place, so
    // the top one must take the touch.
    scene_->addChild(shop, 100);
    MenuItemImage* close = MenuItemImage::create("button.png", "button_down.png",
                                                 std::bind(&Popup::closeItemCB, shop, std::placeholders::_1));
    close->setPosition(160, 240);
    Menu* shopMenu = Menu::create(close, nullptr);
    shopMenu->setPosition(Vec2::ZERO);
    shop->addChild(shopMenu);
    // Without this frame the pool's own reference would keep the popup alive past its removal, and
    // destroyed would still be false below.
    runFrames(1);  // the autorelease pool lets go: the scene is the only owner

    tap(kOnButton);
    EXPECT_TRUE(destroyed) << "the popup goes once its callback returns";
    EXPECT_EQ(backgroundTouches_, 0);
    EXPECT_TRUE(taps_.empty()) << "the swallowed touch never reached the menu below";
    runFrames(2);
    // The same point as before now finds the fixture's button.
    tap(kOnButton);
    EXPECT_EQ(taps_.size(), 1u) << "the menu below works once the popup is gone";
}

TEST_F(EngineMenu, Menu_StartsAtTheWindowCentreAndHoldsItemsGivenUpToTheFirstNull)
{
    MenuItem* a = MenuItem::create();
    MenuItem* b = MenuItem::create();
    // The null ends the argument list, so the third item is never read and the count is 2.
    Menu* menu = Menu::create(a, b, nullptr, MenuItem::create());
    EXPECT_EQ(menu->getPosition(), Vec2(160, 240));
    EXPECT_EQ(menu->getChildrenCount(), 2u);
    EXPECT_EQ(Menu::create()->getChildrenCount(), 0u);
}

TEST_F(EngineMenu, ItemImage_SizedByItsNormalPictureAndMissingPictureFails)
{
    // The 80 x 40 pixel picture halves at content scale 2.
    EXPECT_EQ(item_->getContentSize(), engine::Size(40, 20));
    engine::LogCapture log;
    // One missing picture is enough to refuse the whole item, even though the normal one loads.
    EXPECT_EQ(MenuItemImage::create("button.png", "missing_down.png"), nullptr);
    EXPECT_TRUE(log.contains("missing_down.png"));
}

TEST_F(EngineMenu, Cascade_AFadedOrGreyedButtonTakesItsNestedPartsAlong)
{
    // Both are plain nodes, a kind that has its own cascade off, as the next test shows, yet the
    // button's values must get through number to star.
    Node* number = Node::create();
    Node* star = Node::create();
    number->addChild(star);
    item_->addChild(number);
    // Displayed opacity is the product along the chain: 128 with 0 gives 0, and with the item back
    // at 255 it is 128 x 255 / 255 = 128.
    menu_->setOpacity(128);
    item_->setOpacity(0);
    EXPECT_EQ(number->getDisplayedOpacity(), 0);
    EXPECT_EQ(star->getDisplayedOpacity(), 0);
    item_->setOpacity(255);
    EXPECT_EQ(star->getDisplayedOpacity(), 128);
    item_->setColor(engine::Color3B(100, 100, 100));
    EXPECT_EQ(star->getDisplayedColor(), engine::Color3B(100, 100, 100));
}

TEST_F(EngineMenu, Cascade_OnForLayersMenusAndItemsButNotForAColourLayersFill)
{
    // A colour layer differs from a plain layer here, so its fading or tinting is not handed on to
    // its children.
    const std::vector<std::pair<Node*, bool>> kinds = {{Layer::create(), true},
                                                       {Menu::create(), true},
                                                       {MenuItem::create(), true},
                                                       {engine::LayerColor::create(), false},
                                                       {Node::create(), false},
                                                       {Sprite::create(), false}};
    for (const auto& [node, cascades] : kinds) {
        EXPECT_EQ(node->isCascadeOpacityEnabled(), cascades) << node->getDumpKind();
        EXPECT_EQ(node->isCascadeColorEnabled(), cascades) << node->getDumpKind();
    }
}

TEST_F(EngineMenu, Dump_ShowsMenuAndItemKinds)
{
    item_->setEnabled(false);
    const Json::Value dump = engine::SceneDump::describe(*menu_);
    EXPECT_EQ(dump["kind"].asString(), "menu");
    EXPECT_EQ(dump["children"][0]["kind"].asString(), "menu item");
    // The item's own type is given beside the general kind, so the dump can tell item types apart.
    EXPECT_EQ(dump["children"][0]["item"].asString(), "MenuItemImage");
    EXPECT_FALSE(dump["children"][0]["enabled"].asBool());
}

}  // namespace
