#pragma once

#include <string>

#include "engine/Ref.h"

// One level's record: its fixed definition from the level database joined
// with the player's progress from the save. A snapshot: it does not follow
// later changes of the save. Made by CounterUtility::getCellInfoOf with one
// reference that belongs to the caller.
class CellData : public engine::Ref {
public:
    CellData() = default;
    ~CellData() override = default;

    int levelNum = 0;
    int lastScore = 0;
    int bestScore = 0;
    int currentStar = 0;  // 0 to 3
    int aScore = 0;       // one-star score
    int bScore = 0;       // two-star score
    int cScore = 0;       // three-star score
    bool locked = false;
    std::string mapName;
    float spRate[3] = {0.0f, 0.0f, 0.0f};
    int spNum = 0;
    int bossBlood = 0;
};
