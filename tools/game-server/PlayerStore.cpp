#include "PlayerStore.h"

#include "SqliteStatement.h"

namespace gameserver {

PlayerStore::PlayerStore(SqliteDatabase& database) : database_(database) {}

std::string PlayerStore::userIdForDevice(const std::string& deviceId)
{
    SqliteStatement query(database_, "SELECT user_id FROM players WHERE device_id = ?");
    query.bind(1, deviceId);
    return query.nextRow() ? query.text(0) : std::string();
}

bool PlayerStore::hasPlayer(const std::string& userId)
{
    SqliteStatement query(database_, "SELECT 1 FROM players WHERE user_id = ?");
    query.bind(1, userId);
    return query.nextRow();
}

bool PlayerStore::addPlayer(const std::string& userId, const std::string& deviceId, std::int64_t day)
{
    const bool added =
        SqliteStatement(database_,
                        "INSERT INTO players (user_id, device_id, joined_day, signin_start) VALUES (?, ?, ?, ?)")
            .bind(1, userId)
            .bind(2, deviceId)
            .bind(3, day)
            .bind(4, day)
            .run();
    if (added) {
        setStock(userId, Heart, startingHearts);
    }
    return added;
}

Stocks PlayerStore::stocks(const std::string& userId)
{
    Stocks stocks{};
    SqliteStatement query(database_, "SELECT item_type, amount FROM stocks WHERE user_id = ?");
    query.bind(1, userId);
    while (query.nextRow()) {
        const std::int64_t item = query.integer(0);
        if (item >= 0 && item < stockItemCount) {
            stocks[static_cast<std::size_t>(item)] = query.integer(1);
        }
    }
    return stocks;
}

void PlayerStore::addToStock(const std::string& userId, int item, std::int64_t amount)
{
    SqliteStatement(database_,
                    "INSERT INTO stocks (user_id, item_type, amount) VALUES (?, ?, ?) "
                    "ON CONFLICT (user_id, item_type) DO UPDATE SET amount = amount + excluded.amount")
        .bind(1, userId)
        .bind(2, item)
        .bind(3, amount)
        .run();
}

void PlayerStore::setStock(const std::string& userId, int item, std::int64_t amount)
{
    SqliteStatement(database_, "INSERT OR REPLACE INTO stocks (user_id, item_type, amount) VALUES (?, ?, ?)")
        .bind(1, userId)
        .bind(2, item)
        .bind(3, amount)
        .run();
}

void PlayerStore::grant(const std::string& userId, const std::vector<Reward>& rewards)
{
    for (const Reward& reward : rewards) {
        if (reward.itemType >= 0 && reward.itemType < grantableItemCount) {
            addToStock(userId, reward.itemType, reward.count);
        }
    }
}

bool PlayerStore::hasFlag(const std::string& userId, PlayerFlag flag)
{
    SqliteStatement query(database_, "SELECT 1 FROM player_flags WHERE user_id = ? AND flag = ?");
    query.bind(1, userId).bind(2, static_cast<int>(flag));
    return query.nextRow();
}

void PlayerStore::setFlag(const std::string& userId, PlayerFlag flag)
{
    SqliteStatement(database_, "INSERT OR IGNORE INTO player_flags (user_id, flag) VALUES (?, ?)")
        .bind(1, userId)
        .bind(2, static_cast<int>(flag))
        .run();
}

SigninCycle PlayerStore::signinCycle(const std::string& userId)
{
    SqliteStatement query(database_, "SELECT signin_start, signin_mask FROM players WHERE user_id = ?");
    query.bind(1, userId);
    if (!query.nextRow()) {
        return SigninCycle();
    }
    return SigninCycle{query.integer(0), static_cast<int>(query.integer(1))};
}

void PlayerStore::setSigninCycle(const std::string& userId, const SigninCycle& cycle)
{
    SqliteStatement(database_, "UPDATE players SET signin_start = ?, signin_mask = ? WHERE user_id = ?")
        .bind(1, cycle.start)
        .bind(2, cycle.signedDays)
        .bind(3, userId)
        .run();
}

int PlayerStore::adViews(const std::string& userId, std::int64_t day, int adType)
{
    SqliteStatement query(database_, "SELECT views FROM ad_views WHERE user_id = ? AND day = ? AND ad_type = ?");
    query.bind(1, userId).bind(2, day).bind(3, adType);
    return query.nextRow() ? static_cast<int>(query.integer(0)) : 0;
}

void PlayerStore::countAdView(const std::string& userId, std::int64_t day, int adType)
{
    SqliteStatement(database_,
                    "INSERT INTO ad_views (user_id, day, ad_type, views) VALUES (?, ?, ?, 1) "
                    "ON CONFLICT (user_id, day, ad_type) DO UPDATE SET views = views + 1")
        .bind(1, userId)
        .bind(2, day)
        .bind(3, adType)
        .run();
}

void PlayerStore::reportLevel(const std::string& userId, int level, int stars, int bestScore, bool isLocked)
{
    SqliteStatement(database_,
                    "INSERT INTO level_reports (user_id, level, stars, best_score, is_locked) VALUES (?, ?, ?, ?, ?) "
                    "ON CONFLICT (user_id, level) DO UPDATE SET stars = max(stars, excluded.stars), "
                    "best_score = max(best_score, excluded.best_score), is_locked = excluded.is_locked")
        .bind(1, userId)
        .bind(2, level)
        .bind(3, stars)
        .bind(4, bestScore)
        .bind(5, isLocked ? 1 : 0)
        .run();
}

void PlayerStore::recordPurchase(const PurchaseRecord& purchase)
{
    SqliteStatement(database_,
                    "INSERT INTO purchases (user_id, action, key_id, star, source, day, granted) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?)")
        .bind(1, purchase.userId)
        .bind(2, purchase.action)
        .bind(3, purchase.keyId)
        .bind(4, purchase.star)
        .bind(5, purchase.source)
        .bind(6, purchase.day)
        .bind(7, purchase.granted ? 1 : 0)
        .run();
}

}  // namespace gameserver
