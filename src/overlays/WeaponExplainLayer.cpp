/*
 * Builds the panel that explains the items from fixed tables of pictures and layout points, and
 * closes it again. init stacks the parts from back to front: dim, background with its lines, rows,
 * then the menu. Closing turns the touch input of the parent dialog back on before the panel
 * removes itself.
 */
#include "overlays/WeaponExplainLayer.h"

#include <string>

#include "foundation/GameConstants.h"
#include "foundation/ScreenParts.h"
#include "foundation/WinResolutionUtil.h"
#include "map/EnterGameLayer.h"
#include "engine/AudioEngine.h"
#include "engine/LayerColor.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"

namespace {

// One item's row: its picture (a frame), name and text (files), in layout points.
struct ExplainRow {
    const char* picture;
    engine::Vec2 picturePoint;
    const char* name;
    engine::Vec2 namePoint;
    const char* text;
    engine::Vec2 textPoint;
};

// A new entry here is drawn without a change to addRows, but the points are absolute, so it also
// needs room on the background and a line in kSeparatorPoints.
const ExplainRow kRows[] = {
    {"explain_zhadan.png", {198.75f, 703.5f}, "name_zhadan.png", {193.75f, 650.75f}, "text_zhadan.png",
     {429.5f, 725.75f}},
    {"explain_caiseqiu.png", {198.75f, 496.0f}, "name_caiseqiu.png", {197.25f, 444.25f}, "text_caiseqiu.png",
     {450.0f, 520.0f}},
    {"explain_-gift.png", {198.75f, 307.5f}, "name_lujingbiaoji.png", {194.75f, 252.5f}, "text_gift.png",
     {460.0f, 329.0f}},
};

const engine::Vec2 kSeparatorPoints[] = {{389.0f, 636.5f}, {389.0f, 428.5f}, {389.0f, 241.0f}};

// Takes layout points and does the conversion itself, so callers must not pass positions that are
// already converted. The sprite is used unchecked and has to be non-null.
void place(engine::Node* panel, engine::Sprite* sprite, const engine::Vec2& layoutPoint)
{
    sprite->setPosition(WinResolutionUtil::getPositionFromWin(layoutPoint));
    panel->addChild(sprite);
}

}  // namespace

WeaponExplainLayer* WeaponExplainLayer::create()
{
    return engine::createAndInit<WeaponExplainLayer>();
}

bool WeaponExplainLayer::init()
{
    if (!Layer::init()) {
        return false;
    }
    // Added first, so that it lies beneath the panel parts added after it.
    addChild(engine::LayerColor::create(kGreyDim));
    addBack();
    addRows();
    addMenu();
    return true;
}

void WeaponExplainLayer::addBack()
{
    place(this, ScreenParts::frameSprite("props_background.png"), {385.0f, 517.0f});
    place(this, ScreenParts::pictureSprite("explain_prop.png"), {384.0f, 868.25f});
    for (const engine::Vec2& point : kSeparatorPoints) {
        place(this, ScreenParts::frameSprite("props_line.png"), point);
    }
}

void WeaponExplainLayer::addRows()
{
    for (const ExplainRow& row : kRows) {
        place(this, ScreenParts::frameSprite(row.picture), row.picturePoint);
        place(this, ScreenParts::pictureSprite(row.name), row.namePoint);
        place(this, ScreenParts::pictureSprite(row.text), row.textPoint);
    }
}

void WeaponExplainLayer::addMenu()
{
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(engine::Vec2::ZERO);
    menu->addChild(ScreenParts::frameButton("shopclose.png", "shopclose2.png", [this](engine::Ref*) { close(); },
                                            WinResolutionUtil::getPositionFromWin(engine::Vec2(658.0f, 880.75f))));
    addChild(menu);
}

void WeaponExplainLayer::close()
{
    engine::AudioEngine::getInstance()->playEffect("button.mp3", false, 1.0f, 0.0f, 1.0f);
    // The parent has to be looked up before the removal below, which detaches the panel from it.
    // With no parent, or one of another type, the cast gives null and the panel just closes.
    if (auto* dialog = dynamic_cast<EnterGameLayer*>(getParent())) {
        dialog->setTouchEnabled(true);
    }
    // Removal can release the last reference while the button's callback, which belongs to a child
    // of this panel, is still running. This one holds the panel until the method ends.
    const engine::RefPtr<WeaponExplainLayer> keepAlive(this);
    removeFromParentAndCleanup(true);
}
