#include "overlays/GameMaskLayer.h"

#include "overlays/GamePauseLayer.h"
#include "foundation/WinResolutionUtil.h"
#include "engine/AudioEngine.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"

namespace {

GameMaskLayer* instance = nullptr;

// Layout point of the pause button, at the bottom edge.
const engine::Vec2 kPauseButtonPoint(680.25f, 62.5f);
constexpr int kMenuZOrder = 3;

}  // namespace

GameMaskLayer* GameMaskLayer::create()
{
    return engine::createAndInit<GameMaskLayer>();
}

GameMaskLayer* GameMaskLayer::getInstance()
{
    return instance;
}

GameMaskLayer::~GameMaskLayer()
{
    if (instance == this) {
        instance = nullptr;
    }
}

bool GameMaskLayer::init()
{
    if (!Layer::init()) {
        return false;
    }
    instance = this;
    pauseItem = engine::MenuItem::create([this](engine::Ref* sender) { cbPause(sender); });
    pauseItem->setPosition(WinResolutionUtil::getPositionWithRelative(
        WinResolutionUtil::getPositionFromWin(kPauseButtonPoint), WinResolutionUtil::kAnchorBottom));
    pauseItem->setEnabled(false);
    engine::Menu* menu = engine::Menu::create(pauseItem);
    menu->setPosition(engine::Vec2::ZERO);
    addChild(menu, kMenuZOrder);
    return true;
}

void GameMaskLayer::playButtonSound()
{
    engine::AudioEngine::getInstance()->playEffect("button.mp3");
}

bool GameMaskLayer::isPauseButtonActive() const
{
    return pauseItem->isEnabled() && pauseItem->isVisible();
}

bool GameMaskLayer::isPauseMenuOpen()
{
    const GamePauseLayer* pauseLayer = GamePauseLayer::getInstance();
    return pauseLayer != nullptr && pauseLayer->isVisible();
}

void GameMaskLayer::openPauseMenu()
{
    GamePauseLayer* pauseLayer = GamePauseLayer::getInstance();
    if (pauseLayer == nullptr) {
        return;
    }
    setPauseButton(false);
    pauseLayer->pauseLayer();
}

void GameMaskLayer::cbPause(engine::Ref* /*sender*/)
{
    playButtonSound();
    if (!isPauseButtonActive()) {
        return;
    }
    if (isPauseMenuOpen()) {
        GamePauseLayer::getInstance()->cbBackToGame(nullptr);
    } else {
        openPauseMenu();
    }
}

void GameMaskLayer::pauseForBackground()
{
    playButtonSound();
    if (isPauseButtonActive() && !isPauseMenuOpen()) {
        openPauseMenu();
    }
}

void GameMaskLayer::setPauseButton(bool on)
{
    pauseItem->setEnabled(on);
    pauseItem->setVisible(on);
}
