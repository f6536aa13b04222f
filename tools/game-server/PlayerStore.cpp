/*
 * Keeps players and their belongings in SQLite, each method preparing its own statement on the
 * shared database, binding the values and running it. A player begins with addPlayer; the other
 * tables are keyed by the same user id. Counters and stocks are changed inside a single SQL
 * statement instead of being read and written back. No method opens a transaction, so those that
 * write in several steps, such as addPlayer, grant and claimRecord, are atomic only within one the
 * caller holds.
 */
#include "PlayerStore.h"

#include "foundation/SqliteStatement.h"

namespace gameserver {

PlayerStore::PlayerStore(SqliteDatabase& database) : database_(database) {}

std::string PlayerStore::userIdForDevice(const std::string& deviceId)
{
    SqliteStatement query(database_, "SELECT user_id FROM players WHERE device_id = ?");
    // Placeholders are numbered from 1, result columns from 0.
    query.bindText(1, deviceId);
    return query.step() ? query.columnText(0) : std::string();
}

bool PlayerStore::hasPlayer(const std::string& userId)
{
    SqliteStatement query(database_, "SELECT 1 FROM players WHERE user_id = ?");
    query.bindText(1, userId);
    return query.step();
}

bool PlayerStore::addPlayer(const std::string& userId, const std::string& deviceId, std::int64_t day)
{
    SqliteStatement statement(
        database_, "INSERT INTO players (user_id, device_id, joined_day, signin_start) VALUES (?, ?, ?, ?)");
    statement.bindText(1, userId);
    statement.bindText(2, deviceId);
    statement.bindInt64(3, day);
    // The first sign-in cycle begins on the day of joining, so both columns get the same day. The
    // signed-days mask is not named here and takes the table's default.
    statement.bindInt64(4, day);
    const bool added = statement.run();
    // Hearts are set only for a row that was really added. Without this check, a failed insert for
    // an existing user id would put that player's hearts back to 15.
    if (added) {
        setStock(userId, Heart, startingHearts);
    }
    return added;
}

Stocks PlayerStore::stocks(const std::string& userId)
{
    // Zeroed first, because an item the player never had has no row and must read as 0.
    Stocks stocks{};
    SqliteStatement query(database_, "SELECT item_type, amount FROM stocks WHERE user_id = ?");
    query.bindText(1, userId);
    while (query.step()) {
        const std::int64_t item = query.columnInt64(0);
        // The item type is used as an array index, so a row outside the range is passed over
        // instead of writing past the array.
        if (item >= 0 && item < stockItemCount) {
            stocks[static_cast<std::size_t>(item)] = query.columnInt64(1);
        }
    }
    return stocks;
}

void PlayerStore::addToStock(const std::string& userId, int item, std::int64_t amount)
{
    // In the update, "amount" is the stored value and "excluded.amount" the one passed in: 20
    // stored and -5 passed gives 15. Without a row, the passed amount becomes the stock. The
    // conflict clause needs user_id and item_type to be unique together.
    SqliteStatement statement(database_,
                              "INSERT INTO stocks (user_id, item_type, amount) VALUES (?, ?, ?) "
                              "ON CONFLICT (user_id, item_type) DO UPDATE SET amount = amount + excluded.amount");
    statement.bindText(1, userId);
    statement.bindInt(2, item);
    statement.bindInt64(3, amount);
    statement.run();
}

void PlayerStore::setStock(const std::string& userId, int item, std::int64_t amount)
{
    // Unlike addToStock, this discards whatever amount was there before.
    SqliteStatement statement(database_,
                              "INSERT OR REPLACE INTO stocks (user_id, item_type, amount) VALUES (?, ?, ?)");
    statement.bindText(1, userId);
    statement.bindInt(2, item);
    statement.bindInt64(3, amount);
    statement.run();
}

void PlayerStore::grant(const std::string& userId, const std::vector<Reward>& rewards)
{
    // Counts may be negative, which is how a heart sale takes its price in gold. An item listed
    // twice is added twice.
    for (const Reward& reward : rewards) {
        if (reward.itemType >= 0 && reward.itemType < grantableItemCount) {
            addToStock(userId, reward.itemType, reward.count);
        }
    }
}

bool PlayerStore::hasFlag(const std::string& userId, PlayerFlag flag)
{
    SqliteStatement query(database_, "SELECT 1 FROM player_flags WHERE user_id = ? AND flag = ?");
    query.bindText(1, userId);
    query.bindInt(2, static_cast<int>(flag));
    return query.step();
}

void PlayerStore::setFlag(const std::string& userId, PlayerFlag flag)
{
    // Setting a flag that is already set changes nothing, so callers need not test it first.
    SqliteStatement statement(database_, "INSERT OR IGNORE INTO player_flags (user_id, flag) VALUES (?, ?)");
    statement.bindText(1, userId);
    statement.bindInt(2, static_cast<int>(flag));
    statement.run();
}

void PlayerStore::clearFlag(const std::string& userId, PlayerFlag flag)
{
    SqliteStatement statement(database_, "DELETE FROM player_flags WHERE user_id = ? AND flag = ?");
    statement.bindText(1, userId);
    statement.bindInt(2, static_cast<int>(flag));
    statement.run();
}

SigninCycle PlayerStore::signinCycle(const std::string& userId)
{
    SqliteStatement query(database_, "SELECT signin_start, signin_mask FROM players WHERE user_id = ?");
    query.bindText(1, userId);
    // An unknown player reads as a cycle starting on day 0 with nothing signed.
    if (!query.step()) {
        return SigninCycle();
    }
    return SigninCycle{query.columnInt64(0), query.columnInt(1)};
}

void PlayerStore::setSigninCycle(const std::string& userId, const SigninCycle& cycle)
{
    // Start and mask are written together, since the mask's bits only mean something relative to
    // the start: with days 0 and 2 signed it is 1 + 4 = 5. An unknown user id updates no row.
    SqliteStatement statement(database_, "UPDATE players SET signin_start = ?, signin_mask = ? WHERE user_id = ?");
    statement.bindInt64(1, cycle.start);
    statement.bindInt(2, cycle.signedDays);
    statement.bindText(3, userId);
    statement.run();
}

int PlayerStore::adViews(const std::string& userId, std::int64_t day, int adType)
{
    SqliteStatement query(database_, "SELECT views FROM ad_views WHERE user_id = ? AND day = ? AND ad_type = ?");
    query.bindText(1, userId);
    query.bindInt64(2, day);
    query.bindInt(3, adType);
    // No row means no video of this type was counted that day. As the day is part of the key, a
    // new day starts from 0 without any reset.
    return query.step() ? query.columnInt(0) : 0;
}

// The video endpoint calls this only after claimRecord has accepted a non-empty id, so a plain
// INSERT is enough: a repeat of the request goes to videoGrant instead.
void PlayerStore::keepVideoGrant(const std::string& userId, const std::string& recordId, const Reward& reward)
{
    SqliteStatement insert(database_,
                           "INSERT INTO video_grants (user_id, record_id, item_type, item_count) VALUES (?, ?, ?, ?)");
    insert.bindText(1, userId);
    insert.bindText(2, recordId);
    insert.bindInt(3, reward.itemType);
    insert.bindInt(4, reward.count);
    insert.run();
}

std::optional<Reward> PlayerStore::videoGrant(const std::string& userId, const std::string& recordId)
{
    SqliteStatement query(database_,
                          "SELECT item_type, item_count FROM video_grants WHERE user_id = ? AND record_id = ?");
    query.bindText(1, userId);
    query.bindText(2, recordId);
    // Also the case for an id that was claimed when the day's videos were used up: no grant was
    // kept, so the repeat is again answered without a reward.
    if (!query.step()) {
        return std::nullopt;
    }
    return Reward{query.columnInt(0), query.columnInt(1)};
}

// Call this after the reward has been chosen: the views counted so far pick the turn in the reward
// list, so the day's first video must still read 0.
void PlayerStore::countAdView(const std::string& userId, std::int64_t day, int adType)
{
    SqliteStatement statement(database_,
                              "INSERT INTO ad_views (user_id, day, ad_type, views) VALUES (?, ?, ?, 1) "
                              "ON CONFLICT (user_id, day, ad_type) DO UPDATE SET views = views + 1");
    statement.bindText(1, userId);
    statement.bindInt64(2, day);
    statement.bindInt(3, adType);
    statement.run();
}

void PlayerStore::reportLevel(const std::string& userId, int level, int stars, int bestScore, bool isLocked)
{
    // Stars and score are raised independently, while the lock state follows the latest report.
    // With 3 stars and 5000 stored, a report of 2 stars and 7000 leaves 3 stars and 7000.
    SqliteStatement statement(database_,
                              "INSERT INTO level_reports (user_id, level, stars, best_score, is_locked) "
                              "VALUES (?, ?, ?, ?, ?) "
                              "ON CONFLICT (user_id, level) DO UPDATE SET stars = max(stars, excluded.stars), "
                              "best_score = max(best_score, excluded.best_score), is_locked = excluded.is_locked");
    statement.bindText(1, userId);
    statement.bindInt(2, level);
    statement.bindInt(3, stars);
    statement.bindInt(4, bestScore);
    statement.bindInt(5, isLocked ? 1 : 0);
    statement.run();
}

// Adds a row on each call and does not look for an earlier one, so keeping out repeated reports is
// up to the caller.
void PlayerStore::recordPurchase(const PurchaseRecord& purchase)
{
    SqliteStatement statement(database_,
                              "INSERT INTO purchases (user_id, action, key_id, star, source, day, granted) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?)");
    statement.bindText(1, purchase.userId);
    statement.bindInt(2, purchase.action);
    statement.bindInt(3, purchase.keyId);
    statement.bindInt(4, purchase.star);
    statement.bindText(5, purchase.source);
    statement.bindInt64(6, purchase.day);
    statement.bindInt(7, purchase.granted ? 1 : 0);
    statement.run();
}

bool PlayerStore::claimRecord(const std::string& userId, const std::string& recordId)
{
    // Records without an id cannot be told apart, so they are let through and nothing is noted.
    // Noting the empty id would make the player's second such record look like a repeat.
    if (recordId.empty()) {
        return true;
    }
    SqliteStatement query(database_, "SELECT 1 FROM applied_records WHERE user_id = ? AND record_id = ?");
    query.bindText(1, userId);
    query.bindText(2, recordId);
    if (query.step()) {
        return false;
    }
    // The id is noted before the caller applies the record, so after a true result the caller must
    // apply it in the same transaction; a later call with this id gets false. Ids are looked up
    // per player, so two players may use the same one.
    SqliteStatement insert(database_, "INSERT INTO applied_records (user_id, record_id) VALUES (?, ?)");
    insert.bindText(1, userId);
    insert.bindText(2, recordId);
    insert.run();
    return true;
}

}  // namespace gameserver
