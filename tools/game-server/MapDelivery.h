#pragma once

#include "LevelMapFolder.h"

#include <cstddef>
#include <vector>

namespace gameserver {

struct MapBatch {
    int replyBuild = 0;  // what the game stores and sends back next time
    std::vector<const LevelMap*> maps;
};

// Which maps a game gets for the map build it reports. All maps of a build do
// not fit into one reply the game can decode (at most 100 KiB of plain text),
// so a build goes out in batches: a reply that leaves maps behind carries a
// negative map build naming the build and the next map, and the game, which
// stores whatever differs from its own, asks for the rest at its next start.
class MapDelivery {
public:
    // Comfortably below the game's 102400-byte cap on a decoded reply.
    static constexpr std::size_t replyBudgetBytes = 100000;

    MapDelivery(const LevelMapFolder& folder, int build);

    int build() const { return build_; }
    MapBatch batchFor(int clientBuild) const;

    // The marker of a build delivered up to (not including) map nextIndex.
    static int partialBuild(int build, std::size_t nextIndex);

private:
    std::size_t firstMapFor(int clientBuild) const;

    const LevelMapFolder& folder_;
    int build_;
};

}  // namespace gameserver
