/*
 * Puts one background picture on a layer and leaves it unchanged through play.
 */
#include "play/GameBackgroundLayer.h"

#include "engine/Director.h"
#include "engine/Sprite.h"

GameBackgroundLayer* GameBackgroundLayer::create()
{
    return engine::createAndInit<GameBackgroundLayer>();
}

bool GameBackgroundLayer::init()
{
    if (!engine::Layer::init()) {
        return false;
    }
    if (engine::Sprite* background = engine::Sprite::create("background1.png")) {
        // Anchored at the middle of its bottom edge, the picture stands centred on the window's
        // bottom at any width; without the picture init still succeeds.
        background->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
        background->setPosition(engine::Director::getInstance()->getWinSize().width / 2.0f, 0.0f);
        addChild(background, 0);
    }
    return true;
}

void GameBackgroundLayer::update() {}

void GameBackgroundLayer::updateBoom() {}
