/*
 * Builds the pause screen on the layer it is given and takes it down again. show adds the dim, the
 * panel and a resume button, and puts each top node in pauseNodes, which remove empties. Button
 * presses go to the layer's handlers, so the layer must outlive the panel. toggleSetting finds the
 * panel and its marks by tag rather than by kept pointers, so it also works while no panel is up.
 */
#include "overlays/PausePanel.h"

#include "engine/ActionInterval.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/ListenToTouches.h"
#include "engine/LayerColor.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/UserDefault.h"
#include "foundation/GameConstants.h"
#include "foundation/ScreenParts.h"
#include "foundation/WinResolutionUtil.h"
#include "overlays/GamePauseLayer.h"

void PausePanel::show()
{
    engine::LayerColor* dim = engine::LayerColor::create(kGreyDim);
    // The begin handler returns true because only a claimed touch reports its end, and the end is
    // what resumes. The layer's handler gets a null sender from here and the menu item from the
    // resume button.
    engine::listenToTouches(dim, engine::SwallowTouches::No,
                            {[](engine::Touch*, engine::Event*) { return true; }, nullptr,
                             [this](engine::Touch*, engine::Event*) { layer.cbBackToGame(nullptr); }});
    layer.addChild(dim);
    pauseNodes.pushBack(dim);
    addPanel();
    addCopyButton();
}

void PausePanel::addPanel()
{
    // The off-marks are the main menu's; the level's loading screen does
    // not add that sheet.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("mainplist.plist");
    engine::Sprite* panel = ScreenParts::frameSprite("zanting_diban.png");
    // Anchored at its bottom right corner and placed in that corner of the window, which makes the
    // corner the pivot of the swing.
    panel->setAnchorPoint(engine::Vec2(1.0f, 0.0f));
    panel->setPosition(engine::Vec2(engine::Director::getInstance()->getWinSize().width, 0.0f));
    layer.addChild(panel, 0, GamePauseLayer::kPanelTag);
    pauseNodes.pushBack(panel);

    // The order matters: the marks below take their places from entries 2 and 3, the music and
    // sound buttons.
    const struct {
        const char* normal;
        const char* pressed;
        void (GamePauseLayer::*action)(engine::Ref*);
        engine::Vec2 position;
    } buttons[] = {
        {"zanting_tuichu1.png", "zanting_tuichu2.png", &GamePauseLayer::cbBackToLevel, {29.067f, 28.7154f}},
        {"zanting_chongwan1.png", "zanting_chongwan2.png", &GamePauseLayer::cbRepaly, {43.1317f, 75.9494f}},
        {"zanting_yinyue1.png", "zanting_yinyue2.png", &GamePauseLayer::cbMusic, {76.887f, 112.4f}},
        {"zanting_yinxiao1.png", "zanting_yinxiao2.png", &GamePauseLayer::cbSound, {125.645f, 130.45f}},
    };
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(engine::Vec2::ZERO);
    for (const auto& button : buttons) {
        // Copied out because the callback outlives both the loop and the table.
        const auto action = button.action;
        engine::MenuItem* item = ScreenParts::frameButton(
            button.normal, button.pressed, [this, action](engine::Ref* sender) { (layer.*action)(sender); });
        item->setPosition(button.position);
        menu->addChild(item);
    }
    panel->addChild(menu);

    engine::UserDefault* settings = engine::UserDefault::getInstance();
    const struct {
        const char* frame;
        int tag;
        bool on;
        engine::Vec2 position;
    } marks[] = {
        {"MainMenu_Sound3.png", GamePauseLayer::kMusicOffTag, settings->getBoolForKey("isMusicOpen", true),
         buttons[2].position},
        {"MainMenu_Sound_Effect3.png", GamePauseLayer::kSoundOffTag, settings->getBoolForKey("isSoundOpen", true),
         buttons[3].position},
    };
    for (const auto& mark : marks) {
        engine::Sprite* sprite = ScreenParts::frameSprite(mark.frame);
        sprite->setPosition(mark.position);
        sprite->setVisible(!mark.on);
        panel->addChild(sprite, 0, mark.tag);
    }
    // It swings in around its bottom right corner.
    panel->setRotation(-90.0f);
    // The turn is relative: from -90 degrees, 90 more brings the panel upright at 0 after 0.3
    // seconds.
    panel->runAction(engine::RotateBy::create(kSwingSeconds, 90.0f));
}

void PausePanel::addCopyButton()
{
    // The HUD's own button is off while paused; this one in its place resumes.
    engine::MenuItem* resume = ScreenParts::frameButton("zanting1.png", "zanting2.png",
                                                        [this](engine::Ref* sender) { layer.cbBackToGame(sender); });
    const engine::Vec2 designPlace = WinResolutionUtil::getPositionFromWin(engine::Vec2(680.25f, 62.5f));
    resume->setPosition(WinResolutionUtil::getPositionWithRelative(designPlace, WinResolutionUtil::kAnchorBottom));
    engine::Menu* menu = engine::Menu::create(resume);
    menu->setPosition(engine::Vec2::ZERO);
    layer.addChild(menu);
    // Keeping the menu is enough, since the button inside goes with it.
    pauseNodes.pushBack(menu);
}

void PausePanel::remove()
{
    // Newest first, and each node is detached before the list lets go of it. The list ends empty,
    // so a second call does nothing and show can fill it again.
    while (!pauseNodes.empty()) {
        pauseNodes.back()->removeFromParentAndCleanup(true);
        pauseNodes.popBack();
    }
}

// The caller must pass a matching set: key, mark and isMusic all have to belong to the same
// switch.
void PausePanel::toggleSetting(const char* key, int markTag, bool isMusic)
{
    // The click sounds at the volume in force before the change.
    engine::AudioEngine::getInstance()->playEffect("button.mp3");
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    // The default must agree with the one in addPanel: with nothing stored the setting reads as
    // on, and the first press turns it off.
    const bool on = !settings->getBoolForKey(key, true);
    settings->setBoolForKey(key, on);
    settings->flush();
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    if (isMusic) {
        audio->setBackgroundMusicVolume(on ? 1.0f : 0.0f);
    } else {
        audio->setEffectsVolume(on ? 1.0f : 0.0f);
    }
    // Setting and volume have changed by now, so without a panel only the mark is left out.
    if (engine::Node* panel = layer.getChildByTag(GamePauseLayer::kPanelTag)) {
        if (engine::Node* mark = panel->getChildByTag(markTag)) {
            mark->setVisible(!on);
        }
    }
}
