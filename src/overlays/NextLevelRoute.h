#pragma once

// Where the win screen's next button leads on the level map: the world page,
// whether the avatar walks to a newly unlocked level, and the level whose
// entry dialog opens (0 for none).
struct NextLevelRoute {
    int page = 0;
    bool move = false;
    int level = 0;

    // `played` the level just won, `maxAtEntry` the highest unlocked level
    // when it was entered, `maxNow` the highest unlocked level now and
    // `levelCount` the levels of the game.
    static NextLevelRoute after(int played, int maxAtEntry, int maxNow, int levelCount);
};
