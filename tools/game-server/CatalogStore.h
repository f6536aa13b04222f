#pragma once

#include "CatalogEntries.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class SqliteDatabase;

namespace gameserver {

// What the server sells and gives: prices, packs, reward lists, limits, and
// the few settings of its own (map build, re-sign price).
class CatalogStore {
public:
    explicit CatalogStore(SqliteDatabase& database);

    std::vector<ItemPrice> itemPrices();
    std::vector<GoldPack> goldPacks();
    std::optional<GoldPack> goldPack(int id);
    std::optional<HeartOffer> heartOffer(int slot);
    // In list order; empty for an unknown list.
    std::vector<Reward> rewards(const std::string& list);
    // Rewarded videos a player may watch per day for one ad type; 0 when unknown.
    int adDailyViews(int adType);

    std::int64_t integerSetting(const std::string& name, std::int64_t fallback);
    std::string textSetting(const std::string& name);
    void setIntegerSetting(const std::string& name, std::int64_t value);
    void setTextSetting(const std::string& name, const std::string& value);

private:
    SqliteDatabase& database_;
};

}  // namespace gameserver
