#include "overlays/NextLevelRoute.h"

#include "foundation/GameConstants.h"

NextLevelRoute NextLevelRoute::after(int played, int maxAtEntry, int maxNow, int levelCount)
{
    // A win on the newest level that opened another walks there; a win on the
    // newest level that opened nothing (a closed star gate) offers it again;
    // a win on an older level offers the next one.
    const bool walks = played == maxAtEntry && maxNow != maxAtEntry && played != levelCount;
    const bool same = maxAtEntry == maxNow && maxNow == played;
    NextLevelRoute route;
    route.move = walks;
    route.page = same || played >= levelCount ? (played - 1) / kLevelsPerWorld : played / kLevelsPerWorld;
    if (walks) {
        route.level = 0;
    } else if (same) {
        route.level = played;
    } else if (played < levelCount) {
        route.level = played + 1;
    } else {
        route.level = played;
    }
    return route;
}
