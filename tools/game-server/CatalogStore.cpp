#include "CatalogStore.h"

#include "SqliteStatement.h"

namespace gameserver {

namespace {

int asInt(std::int64_t value)
{
    return static_cast<int>(value);
}

}  // namespace

CatalogStore::CatalogStore(SqliteDatabase& database) : database_(database) {}

std::vector<ItemPrice> CatalogStore::itemPrices()
{
    SqliteStatement query(database_, "SELECT item_type, price FROM item_prices ORDER BY item_type");
    std::vector<ItemPrice> prices;
    while (query.nextRow()) {
        prices.push_back({asInt(query.integer(0)), asInt(query.integer(1))});
    }
    return prices;
}

std::vector<GoldPack> CatalogStore::goldPacks()
{
    SqliteStatement query(database_, "SELECT pack_id, coins, bonus FROM gold_packs ORDER BY pack_id");
    std::vector<GoldPack> packs;
    while (query.nextRow()) {
        packs.push_back({asInt(query.integer(0)), asInt(query.integer(1)), asInt(query.integer(2))});
    }
    return packs;
}

std::optional<GoldPack> CatalogStore::goldPack(int id)
{
    SqliteStatement query(database_, "SELECT pack_id, coins, bonus FROM gold_packs WHERE pack_id = ?");
    query.bind(1, id);
    if (!query.nextRow()) {
        return std::nullopt;
    }
    return GoldPack{asInt(query.integer(0)), asInt(query.integer(1)), asInt(query.integer(2))};
}

std::optional<HeartOffer> CatalogStore::heartOffer(int slot)
{
    SqliteStatement query(database_, "SELECT slot, hearts, price FROM heart_offers WHERE slot = ?");
    query.bind(1, slot);
    if (!query.nextRow()) {
        return std::nullopt;
    }
    return HeartOffer{asInt(query.integer(0)), asInt(query.integer(1)), asInt(query.integer(2))};
}

std::vector<Reward> CatalogStore::rewards(const std::string& list)
{
    SqliteStatement query(database_,
                          "SELECT item_type, item_count FROM reward_lists WHERE list = ? ORDER BY position");
    query.bind(1, list);
    std::vector<Reward> rewards;
    while (query.nextRow()) {
        rewards.push_back({asInt(query.integer(0)), asInt(query.integer(1))});
    }
    return rewards;
}

int CatalogStore::adDailyViews(int adType)
{
    SqliteStatement query(database_, "SELECT daily_views FROM ad_limits WHERE ad_type = ?");
    query.bind(1, adType);
    return query.nextRow() ? asInt(query.integer(0)) : 0;
}

std::int64_t CatalogStore::integerSetting(const std::string& name, std::int64_t fallback)
{
    SqliteStatement query(database_, "SELECT value FROM settings WHERE name = ?");
    query.bind(1, name);
    return query.nextRow() ? query.integer(0) : fallback;
}

std::string CatalogStore::textSetting(const std::string& name)
{
    SqliteStatement query(database_, "SELECT value FROM settings WHERE name = ?");
    query.bind(1, name);
    return query.nextRow() ? query.text(0) : std::string();
}

void CatalogStore::setIntegerSetting(const std::string& name, std::int64_t value)
{
    SqliteStatement(database_, "INSERT OR REPLACE INTO settings (name, value) VALUES (?, ?)")
        .bind(1, name)
        .bind(2, value)
        .run();
}

void CatalogStore::setTextSetting(const std::string& name, const std::string& value)
{
    SqliteStatement(database_, "INSERT OR REPLACE INTO settings (name, value) VALUES (?, ?)")
        .bind(1, name)
        .bind(2, value)
        .run();
}

}  // namespace gameserver
