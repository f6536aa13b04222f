#pragma once

// Which loading screen: the level map's or a level's.
enum LoadingType {
    LoadingTypeLevelMap = 0,
    LoadingTypeLevel = 1,
};
