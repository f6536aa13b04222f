/*
 * Draws the cloud bands that lead to the neighbouring worlds and plays the switch between them.
 * airLoading shuts the input, names the new world on the map and slides curtain and scroll view
 * together; when they stop, rebuildWorld swaps the worlds and slides both on until the map is in
 * view. The switching flag is set for that whole run. The bands' menus are kept as plain pointers,
 * so forgetBands has to be called when their container goes, before setBandsEnabled is used again.
 */
#include "map/WorldSwitch.h"

#include <utility>

#include "foundation/ScreenParts.h"
#include "map/ScrollViewWithNoSwallow.h"
#include "map/UnlockWalk.h"
#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"

namespace {

constexpr float kCurtainSeconds = 0.5f;
// A scroll "at once" that still runs as an action, as the switch's does.
constexpr float kJumpSeconds = 0.01f;
// The worlds that have a next one, and a previous one.
constexpr int kLastWorldWithNext = 2;
constexpr int kFirstWorldWithPrevious = 1;

engine::Sprite* cloudAt(const std::string& file, const engine::Vec2& anchor, const engine::Vec2& position)
{
    engine::Sprite* sprite = ScreenParts::pictureSprite(file, position);
    sprite->setAnchorPoint(anchor);
    return sprite;
}

float windowCentreX()
{
    return engine::Director::getInstance()->getWinSize().width / 2;
}

}  // namespace

WorldSwitch::WorldSwitch(LevelLayer& map, std::function<void()> rebuild) : map(map), rebuild(std::move(rebuild)) {}

void WorldSwitch::addSwitchBands(float pagesHeight, bool inputOn)
{
    engine::Node* containLayer = map.getContainLayer();
    const float centreX = windowCentreX();
    // With worlds 0 to 3, world 0 gets just this band, world 3 just the lower one, and worlds 1
    // and 2 get both.
    if (map.getLevelType() <= kLastWorldWithNext) {
        // The anchor (0, 1) hangs the cloud by its top left corner, flush with the top of the
        // pages.
        engine::Sprite* cloud = cloudAt("cloud4.png", engine::Vec2(0.0f, 1.0f), engine::Vec2(0.0f, pagesHeight));
        containLayer->addChild(cloud, 0);
        // The button sits in the middle of its cloud: with pages 3000 high and a cloud of 200, at
        // y 2900.
        addSwitchButton("switch1.png", AirLoadTypeNext,
                        engine::Vec2(centreX, pagesHeight - cloud->getContentSize().height / 2), inputOn);
    }
    if (map.getLevelType() >= kFirstWorldWithPrevious) {
        engine::Sprite* cloud = cloudAt("cloud1.png", engine::Vec2::ZERO, engine::Vec2::ZERO);
        containLayer->addChild(cloud, 0);
        addSwitchButton("switch2.png", AirLoadTypePrevious,
                        engine::Vec2(centreX, cloud->getContentSize().height / 2), inputOn);
    }
}

void WorldSwitch::addSwitchButton(const char* frame, AirLoadType type, const engine::Vec2& position, bool inputOn)
{
    engine::MenuItem* item = engine::MenuItemSprite::create(
        engine::Sprite::createWithSpriteFrameName(frame), nullptr,
        [this, type](engine::Ref* sender) { map.airLoading(sender, type); });
    if (item == nullptr) {
        return;
    }
    item->setPosition(position);
    engine::Menu* menu = engine::Menu::create(item);
    // With the menu at the origin, the item's position counts directly in the container's
    // coordinates.
    menu->setPosition(engine::Vec2::ZERO);
    // A band's menu lies in the container, beneath any popup, so it follows
    // the map's input switch like the rest of the map.
    menu->setEnabled(inputOn);
    map.getContainLayer()->addChild(menu, 0);
    switchMenus.push_back(menu);
}

void WorldSwitch::setBandsEnabled(bool enabled)
{
    for (engine::Menu* band : switchMenus) {
        band->setEnabled(enabled);
    }
}

engine::Node* WorldSwitch::makeCloudCurtain()
{
    engine::Node* curtain = engine::Layer::create();
    engine::Sprite* lower = cloudAt("cloud3.png", engine::Vec2::ZERO, engine::Vec2::ZERO);
    // Must stay the first child, since airLoading reads this cloud's height through
    // getChildren().at(0).
    curtain->addChild(lower, 0);
    curtain->addChild(cloudAt("cloud2.png", engine::Vec2::ZERO, engine::Vec2(0.0f, lower->getContentSize().height)),
                      0);
    return curtain;
}

void WorldSwitch::airLoading(engine::Ref* sender, AirLoadType type)
{
    if (auto* button = dynamic_cast<engine::MenuItem*>(sender)) {
        // A second tap on the same button would move the map on by another world.
        button->setEnabled(false);
    }
    // Nothing on the map answers until the new world is built and the curtain
    // is open, and nothing the old world queued on its arrival runs on.
    map.setLevelLayerTouchEnabled(false);
    switching = true;
    map.stopActionByTag(UnlockWalk::kArrivalStepsTag);
    const float direction = type == AirLoadTypeNext ? -1.0f : 1.0f;
    const float screenHeight = engine::Director::getInstance()->getWinSize().height;
    engine::Node* curtain = makeCloudCurtain();
    ScrollViewWithNoSwallow* scrollView = map.getScrollView();
    if (type == AirLoadTypeNext) {
        // Set before the rebuild, which builds whichever world the map names by then.
        map.setLevelType(map.getLevelType() + 1);
        scrollView->scrollToTop(kJumpSeconds, true);
        // Starts one screen above and moves down by one screen, so on a screen 1000 high it goes
        // from y 1000 to 0.
        curtain->setPosition(0.0f, screenHeight);
    } else {
        map.setLevelType(map.getLevelType() - 1);
        scrollView->scrollToBottom(kJumpSeconds, true);
        const float cloudHeight = curtain->getChildren().at(0)->getContentSize().height;
        // Starts below the screen by twice the lower cloud's height and rises: with a cloud of 500
        // and a screen of 1000, from -1000 to 0.
        curtain->setPosition(0.0f, -2.0f * cloudHeight);
    }
    // UnlockWalk::addBird reads both values; cleared, they keep the new world from starting an
    // unlock walk or opening a level by itself.
    map.setIsNeedMove(false);
    map.setNextLevel(0);
    map.addChild(curtain, 0);
    const engine::Vec2 closing(0.0f, screenHeight * direction);
    // The rebuild hangs on the scroll view's move, which takes as long as the curtain's, so it
    // runs as the curtain stops. The curtain is still the map's child then, which keeps the
    // captured pointer valid.
    scrollView->runAction(engine::Sequence::create(
        engine::MoveBy::create(kCurtainSeconds, closing),
        engine::CallFunc::create([this, type, curtain] { rebuildWorld(type, curtain); }, &map)));
    curtain->runAction(engine::MoveBy::create(kCurtainSeconds, closing));
}

void WorldSwitch::rebuildWorld(AirLoadType type, engine::Node* curtain)
{
    rebuild();
    // Fetched after the rebuild, so that the moves below go to the scroll view the map has now.
    ScrollViewWithNoSwallow* scrollView = map.getScrollView();
    // A previous world is entered from its top end, where its band to the world just left lies.
    if (type == AirLoadTypePrevious) {
        scrollView->scrollToTop(kJumpSeconds, true);
    }
    const float direction = type == AirLoadTypeNext ? -1.0f : 1.0f;
    const float curtainHeight = curtain->getContentSize().height;
    const engine::Vec2 opening(0.0f, curtainHeight * direction);
    // Starts one curtain height off so that the opening move ends at 0: for the next world and a
    // height of 1000, from y 1000 down by 1000, while the curtain leaves downwards.
    scrollView->setPosition(0.0f, -curtainHeight * direction);
    scrollView->runAction(engine::Sequence::create(engine::MoveBy::create(kCurtainSeconds, opening),
                                                   engine::CallFunc::create(
                                                       [this] {
                                                           // Cleared before restoreInput, because the map's
                                                           // input has to stay off for as long as this is set.
                                                           switching = false;
                                                           map.restoreInput(nullptr);
                                                       },
                                                       &map)));
    curtain->runAction(
        engine::Sequence::create(engine::MoveBy::create(kCurtainSeconds, opening), engine::RemoveSelf::create()));
}
