#include "overlays/GamePauseLayer.h"

#include "overlays/GameMaskLayer.h"
#include "engine/Log.h"

namespace {

GamePauseLayer* instance = nullptr;

}  // namespace

GamePauseLayer* GamePauseLayer::create()
{
    return engine::createAndInit<GamePauseLayer>();
}

GamePauseLayer* GamePauseLayer::getInstance()
{
    return instance;
}

GamePauseLayer::~GamePauseLayer()
{
    if (instance == this) {
        instance = nullptr;
    }
}

bool GamePauseLayer::init()
{
    if (!Layer::init()) {
        return false;
    }
    instance = this;
    setVisible(false);
    return true;
}

void GamePauseLayer::pauseLayer()
{
    setVisible(true);
}

void GamePauseLayer::cbBackToGame(engine::Ref* /*sender*/)
{
    setVisible(false);
    if (GameMaskLayer* hud = GameMaskLayer::getInstance()) {
        hud->setPauseButton(true);
    }
}

void GamePauseLayer::videoShowEnd(bool watched)
{
    engine::log("GamePauseLayer: rewarded video ended (%s)", watched ? "watched" : "not watched");
}
