// Level map files come from the server: the loader must refuse what it cannot
// trust without reading out of bounds, and a board it accepts must stand up
// to the searches and the draw of a first shot, on either kind of level.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "BoardResources.h"
#include "FuzzWorkFolder.h"
#include "board/LogicMap.h"
#include "board/LogicNode.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    writeBoardResources(makeFuzzWorkFolder("board-fuzz"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<unsigned char> mapFile(data, data + size);
    for (const bool isBossLevel : {false, true}) {
        auto* map = new LogicMap(mapFile, isBossLevel, "fuzz");
        if (const LogicNode* lowest = map->getLowestNode()) {
            map->getClearSetOf(lowest->coordinate);
            map->getBoomSetOf(lowest->coordinate, 3);
            map->getDropSetWithSafeLine(lowest->coordinate.y + 2);
        }
        map->getNextBullet()->release();
        map->release();
    }
    return 0;
}
