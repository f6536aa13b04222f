#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace gameserver {

struct LevelMap {
    int level = 0;
    std::string bytes;
};

// The level map files the server hands out: every file of one folder whose
// name is a level number, read once at start-up, in level order.
class LevelMapFolder {
public:
    // A map is a few kilobytes (rows x columns x 3 bytes). Larger files are
    // skipped, so that one map alone always fits into a reply (MapDelivery).
    static constexpr std::size_t largestMapBytes = 49000;
    // Partial-delivery markers count maps in four decimal digits (MapDelivery).
    static constexpr std::size_t mostMaps = 9999;

    using Log = std::function<void(const std::string&)>;

    // An absent or unreadable folder serves no maps.
    static LevelMapFolder load(const std::string& folder, const Log& log);

    const std::vector<LevelMap>& maps() const { return maps_; }
    // SHA-256 (hex) over the levels and their bytes; empty when there are no
    // maps, so an empty folder never counts as a new map build.
    std::string digest() const;

private:
    std::vector<LevelMap> maps_;
};

}  // namespace gameserver
