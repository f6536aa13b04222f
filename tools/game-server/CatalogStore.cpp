/*
 * Answers each catalog question with one SQL statement against the database it was given and keeps
 * no copy of the rows, so a changed row counts from the next call on. Lists are gathered by
 * stepping until no row is left; single lookups step once and turn a missing row into null, zero,
 * an empty string or the caller's fallback. Parameters are bound from 1, while columns are read
 * from 0. One settings table serves integers and texts alike.
 */
#include "CatalogStore.h"

#include "foundation/SqliteStatement.h"

namespace gameserver {

// Keeps a reference, so the database must outlive the store.
CatalogStore::CatalogStore(SqliteDatabase& database) : database_(database) {}

std::vector<ItemPrice> CatalogStore::itemPrices()
{
    SqliteStatement query(database_, "SELECT item_type, price FROM item_prices ORDER BY item_type");
    std::vector<ItemPrice> prices;
    while (query.step()) {
        prices.push_back({query.columnInt(0), query.columnInt(1)});
    }
    return prices;
}

std::vector<GoldPack> CatalogStore::goldPacks()
{
    SqliteStatement query(database_, "SELECT pack_id, coins, bonus FROM gold_packs ORDER BY pack_id");
    std::vector<GoldPack> packs;
    while (query.step()) {
        packs.push_back({query.columnInt(0), query.columnInt(1), query.columnInt(2)});
    }
    return packs;
}

// Null for an id without a row, so a caller can tell an unknown pack from one with zero coins.
std::optional<GoldPack> CatalogStore::goldPack(int id)
{
    SqliteStatement query(database_, "SELECT pack_id, coins, bonus FROM gold_packs WHERE pack_id = ?");
    query.bindInt(1, id);
    if (!query.step()) {
        return std::nullopt;
    }
    return GoldPack{query.columnInt(0), query.columnInt(1), query.columnInt(2)};
}

std::optional<HeartOffer> CatalogStore::heartOffer(int slot)
{
    SqliteStatement query(database_, "SELECT slot, hearts, price FROM heart_offers WHERE slot = ?");
    query.bindInt(1, slot);
    if (!query.step()) {
        return std::nullopt;
    }
    return HeartOffer{query.columnInt(0), query.columnInt(1), query.columnInt(2)};
}

std::vector<Reward> CatalogStore::rewards(const std::string& list)
{
    SqliteStatement query(database_,
                          "SELECT item_type, item_count FROM reward_lists WHERE list = ? ORDER BY position");
    query.bindText(1, list);
    std::vector<Reward> rewards;
    while (query.step()) {
        rewards.push_back({query.columnInt(0), query.columnInt(1)});
    }
    return rewards;
}

int CatalogStore::adDailyViews(int adType)
{
    SqliteStatement query(database_, "SELECT daily_views FROM ad_limits WHERE ad_type = ?");
    query.bindInt(1, adType);
    return query.step() ? query.columnInt(0) : 0;
}

std::int64_t CatalogStore::integerSetting(const std::string& name, std::int64_t fallback)
{
    SqliteStatement query(database_, "SELECT value FROM settings WHERE name = ?");
    query.bindText(1, name);
    // The fallback stands in only for a missing row; a stored 0 is returned as 0.
    return query.step() ? query.columnInt64(0) : fallback;
}

std::string CatalogStore::textSetting(const std::string& name)
{
    SqliteStatement query(database_, "SELECT value FROM settings WHERE name = ?");
    query.bindText(1, name);
    return query.step() ? query.columnText(0) : std::string();
}

void CatalogStore::setIntegerSetting(const std::string& name, std::int64_t value)
{
    // Replacing relies on name being a unique key of settings: a second write then takes the place
    // of the first, whether that one was an integer or a text.
    SqliteStatement statement(database_, "INSERT OR REPLACE INTO settings (name, value) VALUES (?, ?)");
    statement.bindText(1, name);
    statement.bindInt64(2, value);
    statement.run();
}

void CatalogStore::setTextSetting(const std::string& name, const std::string& value)
{
    SqliteStatement statement(database_, "INSERT OR REPLACE INTO settings (name, value) VALUES (?, ?)");
    statement.bindText(1, name);
    statement.bindText(2, value);
    statement.run();
}

}  // namespace gameserver
