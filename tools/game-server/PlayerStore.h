#pragma once

#include "CatalogEntries.h"
#include "StockItem.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class SqliteDatabase;

namespace gameserver {

using Stocks = std::array<std::int64_t, stockItemCount>;

enum class PlayerFlag : int {
    NoviceGiftTaken = 1,
    TaskGiftTaken = 2,
    // Made from the stocks a login carried, and no request has named the
    // account yet: the game may never have heard of it.
    UnclaimedHeldStocks = 3,
};

// The seven-day sign-in: the day number the running cycle began on, and bit d
// set when day d of it is signed.
struct SigninCycle {
    std::int64_t start = 0;
    int signedDays = 0;
};

// A purchase the server was told of, by the sale itself or by a later report.
struct PurchaseRecord {
    std::string userId;
    int action = 0;  // 1 gift pack, 2 gold pack
    int keyId = 0;
    int star = 0;
    std::string source;  // the endpoint that reported it
    std::int64_t day = 0;
    bool granted = false;
};

// The players and everything the server keeps for each of them. Every user id
// passed in has been checked to exist by the caller.
class PlayerStore {
public:
    static constexpr int startingHearts = 15;

    explicit PlayerStore(SqliteDatabase& database);

    // Empty when the device has not logged in before.
    std::string userIdForDevice(const std::string& deviceId);
    bool hasPlayer(const std::string& userId);
    bool addPlayer(const std::string& userId, const std::string& deviceId, std::int64_t day);

    Stocks stocks(const std::string& userId);
    void addToStock(const std::string& userId, int item, std::int64_t amount);
    void setStock(const std::string& userId, int item, std::int64_t amount);
    // Gold, items and hearts; other item types grant nothing.
    void grant(const std::string& userId, const std::vector<Reward>& rewards);

    bool hasFlag(const std::string& userId, PlayerFlag flag);
    void setFlag(const std::string& userId, PlayerFlag flag);
    void clearFlag(const std::string& userId, PlayerFlag flag);

    SigninCycle signinCycle(const std::string& userId);
    void setSigninCycle(const std::string& userId, const SigninCycle& cycle);

    int adViews(const std::string& userId, std::int64_t day, int adType);
    void countAdView(const std::string& userId, std::int64_t day, int adType);
    // The reward a video's request under its id was given, so that a repeat
    // of the request is answered with it; null when it was given none.
    void keepVideoGrant(const std::string& userId, const std::string& recordId, const Reward& reward);
    std::optional<Reward> videoGrant(const std::string& userId, const std::string& recordId);

    // Keeps the most stars and the best score a level was ever reported with.
    void reportLevel(const std::string& userId, int level, int stars, int bestScore, bool isLocked);
    void recordPurchase(const PurchaseRecord& purchase);
    // True when a record is to be applied now: it has no id, or its id is new
    // for the player and is from now on noted as applied. The note is stored
    // in the request's transaction, with what the record changes.
    bool claimRecord(const std::string& userId, const std::string& recordId);

private:
    SqliteDatabase& database_;
};

}  // namespace gameserver
