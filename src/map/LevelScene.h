#pragma once

#include "engine/Scene.h"

// The scene of the level map: the loading screen first, then the map of one
// world. Every way onto the map makes a new one; switching worlds on the
// map does not.
class LevelScene : public engine::Scene {
public:
    // `levelType` is the world, 0 to 3; `isNeedMove` plays the avatar's walk
    // to the newest unlocked level; `nextLevel` is the level whose entry
    // dialog opens when the map is ready, 0 for none.
    static LevelScene* create(int levelType, bool isNeedMove, int nextLevel);
    using engine::Scene::init;
    bool init(int levelType, bool isNeedMove, int nextLevel);

    void onEnter() override;
    void loadingOverCB();

    virtual int getLevelType() const { return LevelType; }
    virtual void setLevelType(int levelType) { LevelType = levelType; }
    virtual bool getIsNeedMove() const { return IsNeedMove; }
    virtual void setIsNeedMove(bool isNeedMove) { IsNeedMove = isNeedMove; }
    virtual int getNextLevel() const { return NextLevel; }
    virtual void setNextLevel(int nextLevel) { NextLevel = nextLevel; }

    LevelScene() = default;

protected:
    ~LevelScene() override;

private:
    int LevelType = 0;
    bool IsNeedMove = false;
    int NextLevel = 0;
};
