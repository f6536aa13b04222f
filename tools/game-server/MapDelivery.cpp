#include "MapDelivery.h"

#include <limits>
#include <string>

namespace gameserver {

namespace {

// A partial marker is -(build * mapsPerBuild + next map).
constexpr int mapsPerBuild = 10000;

// An upper bound of one entry's compact JSON text:
// {"map_data":"<hex>","small_level":<level>} and its separating comma.
std::size_t entryTextBytes(const LevelMap& map)
{
    return map.bytes.size() * 2 + std::to_string(map.level).size() + 31;
}

// {"map_build":<int>,"map_list":[ ... ]} and a line feed, with room to spare.
constexpr std::size_t envelopeTextBytes = 64;

static_assert(LevelMapFolder::largestMapBytes * 2 + 6 + 31 + envelopeTextBytes <= MapDelivery::replyBudgetBytes,
              "every map must fit into a reply on its own, or its delivery would never move on");
static_assert(LevelMapFolder::mostMaps < mapsPerBuild, "the next map must fit into a partial marker");

}  // namespace

MapDelivery::MapDelivery(const LevelMapFolder& folder, int build) : folder_(folder), build_(build) {}

int MapDelivery::partialBuild(int build, std::size_t nextIndex)
{
    const long long marker = static_cast<long long>(build) * mapsPerBuild + static_cast<long long>(nextIndex);
    // Beyond build 214747 no marker fits the game's int; the rest of such a
    // build then waits for the next build.
    return marker > std::numeric_limits<int>::max() ? build : -static_cast<int>(marker);
}

std::size_t MapDelivery::firstMapFor(int clientBuild) const
{
    if (clientBuild >= 0) {
        return 0;
    }
    const long marker = -static_cast<long>(clientBuild);
    const std::size_t next = static_cast<std::size_t>(marker % mapsPerBuild);
    const bool isThisBuild = marker / mapsPerBuild == build_;
    return isThisBuild && next < folder_.maps().size() ? next : 0;
}

MapBatch MapDelivery::batchFor(int clientBuild) const
{
    MapBatch batch;
    batch.replyBuild = build_;
    if (clientBuild == build_) {
        return batch;
    }
    const std::vector<LevelMap>& maps = folder_.maps();
    std::size_t used = envelopeTextBytes;
    std::size_t index = firstMapFor(clientBuild);
    for (; index < maps.size(); ++index) {
        const std::size_t entryBytes = entryTextBytes(maps[index]);
        if (used + entryBytes > replyBudgetBytes) {
            break;
        }
        used += entryBytes;
        batch.maps.push_back(&maps[index]);
    }
    if (index < maps.size()) {
        batch.replyBuild = partialBuild(build_, index);
    }
    return batch;
}

}  // namespace gameserver
