#include "map/LevelScene.h"

#include "map/LevelLayer.h"
#include "map/LoadingLayer.h"
#include "engine/AudioEngine.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace {

const char* const kMapEffects[] = {"level_shop.mp3", "level_nohearts.mp3", "level_receive.mp3",
                                   "level_costHeart.mp3"};

}  // namespace

LevelScene* LevelScene::create(int levelType, bool isNeedMove, int nextLevel)
{
    return engine::createAndInit<LevelScene>(levelType, isNeedMove, nextLevel);
}

bool LevelScene::init(int levelType, bool isNeedMove, int nextLevel)
{
    if (!Scene::init()) {
        return false;
    }
    setIsNeedMove(isNeedMove);
    setLevelType(levelType);
    setNextLevel(nextLevel);
    return true;
}

LevelScene::~LevelScene()
{
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    audio->stopAllEffects();
    audio->stopBackgroundMusic();
    for (const char* effect : kMapEffects) {
        audio->unloadEffect(effect);
    }
    // The shared client stays: a reply still due may carry a grant the
    // server has made, and the map's handlers keep it without the map.
}

void LevelScene::onEnter()
{
    engine::SpriteFrameCache::getInstance()->removeUnusedSpriteFrames();
    engine::TextureCache::getInstance()->removeUnusedTextures();
    Scene::onEnter();
    LoadingLayer* loading = LoadingLayer::create();
    addChild(loading, 0, LoadingLayer::kTag);
    // The loading screen always asks for world 0's pages; the map of another
    // world loads its own.
    loading->startLoading(LoadingTypeLevelMap, [this] { loadingOverCB(); }, 0);
}

void LevelScene::loadingOverCB()
{
    removeChildByTag(LoadingLayer::kTag, true);
    addChild(LevelLayer::create(LevelType, IsNeedMove, NextLevel));
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    for (const char* effect : kMapEffects) {
        audio->preloadEffect(effect);
    }
}
