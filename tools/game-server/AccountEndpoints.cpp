#include "AccountEndpoints.h"

#include "CatalogStore.h"
#include "EndpointTable.h"
#include "HexText.h"
#include "PlayerStore.h"
#include "PurchaseGrants.h"
#include "RecordId.h"
#include "RequestMembers.h"
#include "SigninEndpoints.h"
#include "StockItem.h"
#include "StockReply.h"

#include <openssl/rand.h>

#include <optional>
#include <string>
#include <vector>

namespace gameserver {

namespace {

// The user id is all a request shows of who sends it, so it is not guessable.
std::string newUserId()
{
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof bytes) != 1) {
        return std::string();
    }
    return HexText::encode(std::string(reinterpret_cast<const char*>(bytes), sizeof bytes));
}

// Reports of a grant the server made on its own endpoint, journaled by the
// game before it asked: they book nothing, and the answer tells the game
// what the grant under the report's id was, in case its own answer was lost.
constexpr int signinReport = 4;
constexpr int videoReport = 5;

struct LevelReport {
    int level;
    int stars;
    int bestScore;
    bool isLocked;
};

struct ChangeRecord {
    int type;
    int action;
    int count;
    std::string id;
};

const char* const badRecordId = "member \"id\": expected a string of 1 to 64 characters";

constexpr int actionSpend = 0;
constexpr int actionGain = 1;

// The members of a login's "last_data": the stocks the game holds, in the
// shape of the "data.php" reply that carries the server's.
struct StockMember {
    const char* name;
    StockItem item;
};
constexpr StockMember stockMembers[] = {
    {"coins", Gold}, {"heart", Heart}, {"bomb", Bomb}, {"color_ball", ColourBall}, {"path_sign", PathMarker},
};

// A game whose user id this server does not know (its state was reset) logs
// in again with what it holds, which a new account starts from. Without
// "last_data" the account starts as every new one does; anything but five
// amounts of zero or more is refused.
bool readHeldStocks(const Json::Value& body, std::optional<Stocks>& held, std::string& problem)
{
    static const std::string heldMember = "last_data";
    const Json::Value* found = body.find(heldMember.data(), heldMember.data() + heldMember.size());
    if (found == nullptr) {
        return true;
    }
    RequestMembers members(*found);
    Stocks stocks{};
    for (const StockMember& member : stockMembers) {
        const std::optional<int> amount = members.integer(member.name);
        if (!amount || *amount < 0) {
            problem = "last_data: " + (amount ? std::string(member.name) + ": expected 0 or more" : members.problem());
            return false;
        }
        stocks[static_cast<std::size_t>(member.item)] = *amount;
    }
    held = stocks;
    return true;
}

bool isAppliable(const ChangeRecord& record)
{
    const bool isKnownType = record.type >= 0 && record.type < stockItemCount;
    const bool isKnownAction = record.action == actionSpend || record.action == actionGain;
    return isKnownType && isKnownAction && record.count >= 0;
}

}  // namespace

AccountEndpoints::AccountEndpoints(PlayerStore& players, CatalogStore& catalog) : players_(players), catalog_(catalog)
{
}

void AccountEndpoints::registerIn(EndpointTable& table)
{
    table.add("login.php", false, [this](const EndpointRequest& request) { return login(request); });
    table.add("level.php", true, [this](const EndpointRequest& request) { return level(request); });
    table.add("data.php", true, [this](const EndpointRequest& request) { return data(request); });
    table.add("notify.php", true, [this](const EndpointRequest& request) { return notify(request); });
}

EndpointReply AccountEndpoints::login(const EndpointRequest& request)
{
    RequestMembers members(request.body);
    const std::optional<std::string> deviceId = members.text("device_id");
    if (!deviceId) {
        return EndpointReply::badRequest(members.problem());
    }
    if (deviceId->empty() || deviceId->size() > longestDeviceId) {
        return EndpointReply::badRequest("device_id: expected 1 to 128 characters");
    }
    std::optional<Stocks> held;
    std::string problem;
    if (!readHeldStocks(request.body, held, problem)) {
        return EndpointReply::badRequest(problem);
    }
    Json::Value reply(Json::objectValue);
    std::string userId = players_.userIdForDevice(*deviceId);
    const bool isNew = userId.empty();
    if (isNew) {
        userId = newUserId();
        if (userId.empty() || !players_.addPlayer(userId, *deviceId, request.today)) {
            return EndpointReply::refused(500, "login: no user id could be made");
        }
    }
    // An account made from held stocks that no request has named since
    // may be one whose login reply the game never got: it follows the
    // stocks the game holds now.
    if (held && (isNew || players_.hasFlag(userId, PlayerFlag::UnclaimedHeldStocks))) {
        for (const StockMember& member : stockMembers) {
            players_.setStock(userId, member.item, (*held)[static_cast<std::size_t>(member.item)]);
        }
        players_.setFlag(userId, PlayerFlag::UnclaimedHeldStocks);
        // The game's queued records are part of the stocks it sent: it
        // drops them on this word instead of replaying them.
        reply["last_data_taken"] = true;
    }
    reply["user_id"] = userId;
    return EndpointReply::ok(reply);
}

EndpointReply AccountEndpoints::level(const EndpointRequest& request)
{
    RequestMembers members(request.body);
    const Json::Value* levels = members.arrayOrNull("level");
    if (!levels) {
        return EndpointReply::badRequest(members.problem());
    }
    std::vector<LevelReport> reports;
    for (const Json::Value& entry : *levels) {
        RequestMembers fields(entry);
        const std::optional<int> number = fields.integer("smallLevel");
        const std::optional<int> stars = fields.integer("smallLevelStar");
        const std::optional<int> bestScore = fields.integer("bestScore");
        const std::optional<bool> isLocked = fields.boolean("smallLevelIsLock");
        if (!number || !stars || !bestScore || !isLocked) {
            return EndpointReply::badRequest("level: " + fields.problem());
        }
        reports.push_back({*number, *stars, *bestScore, *isLocked});
    }
    for (const LevelReport& report : reports) {
        players_.reportLevel(request.userId, report.level, report.stars, report.bestScore, report.isLocked);
    }
    return EndpointReply::ok(Json::Value(Json::objectValue));
}

// The game spends and gains on its own and queues each change; the server
// follows them on its own account, which also holds what the server granted
// itself (sales, gifts, sign-in, video rewards). A batch that leaves any stock
// below zero spent what the player never had: the account, with the shortfall
// set to zero, is then the player's state ("data_status" false).
EndpointReply AccountEndpoints::data(const EndpointRequest& request)
{
    RequestMembers members(request.body);
    const Json::Value* entries = members.arrayOrNull("data");
    if (!entries) {
        return EndpointReply::badRequest(members.problem());
    }
    std::vector<ChangeRecord> records;
    for (const Json::Value& entry : *entries) {
        RequestMembers fields(entry);
        const std::optional<int> type = fields.integer("type");
        const std::optional<int> action = fields.integer("action");
        const std::optional<int> count = fields.integer("count");
        if (!type || !action || !count) {
            return EndpointReply::badRequest("data: " + fields.problem());
        }
        const std::optional<std::string> id = RecordId::of(entry);
        if (!id) {
            return EndpointReply::badRequest(std::string("data: ") + badRecordId);
        }
        records.push_back({*type, *action, *count, *id});
    }
    // A record of a kind the game does not make is skipped, not refused:
    // refusing would keep it, and everything queued behind it, in the game's
    // queue for good. One applied before (its answer was lost) is skipped too.
    for (const ChangeRecord& record : records) {
        if (isAppliable(record) && players_.claimRecord(request.userId, record.id)) {
            const int amount = record.action == actionGain ? record.count : -record.count;
            players_.addToStock(request.userId, record.type, amount);
        }
    }
    Stocks stocks = players_.stocks(request.userId);
    bool isConsistent = true;
    for (int item = 0; item < stockItemCount; ++item) {
        if (stocks[static_cast<std::size_t>(item)] < 0) {
            isConsistent = false;
            stocks[static_cast<std::size_t>(item)] = 0;
            players_.setStock(request.userId, item, 0);
        }
    }
    Json::Value reply(Json::objectValue);
    reply["data_status"] = isConsistent;
    reply["last_data"] = StockReply::lastData(stocks);
    return EndpointReply::ok(reply);
}

EndpointReply AccountEndpoints::notify(const EndpointRequest& request)
{
    RequestMembers members(request.body);
    const Json::Value* entries = members.arrayOrNull("data");
    if (!entries) {
        return EndpointReply::badRequest(members.problem());
    }
    std::vector<PurchaseRecord> purchases;
    std::vector<std::string> ids;
    std::vector<std::optional<int>> heartCounts;
    for (const Json::Value& entry : *entries) {
        RequestMembers fields(entry);
        const std::optional<int> action = fields.integer("action");
        const std::optional<int> keyId = fields.integer("key_id");
        const std::optional<int> star = fields.integer("star");
        if (!action || !keyId || !star) {
            return EndpointReply::badRequest("notify: " + fields.problem());
        }
        const std::optional<std::string> id = RecordId::of(entry);
        if (!id) {
            return EndpointReply::badRequest(std::string("notify: ") + badRecordId);
        }
        const Json::Value& count = entry["count"];
        if (!count.isNull() && !count.isInt()) {
            return EndpointReply::badRequest("notify: member \"count\": expected an integer");
        }
        purchases.push_back({request.userId, *action, *keyId, *star, "notify.php", request.today, false});
        ids.push_back(*id);
        heartCounts.push_back(count.isInt() ? std::optional<int>(count.asInt()) : std::nullopt);
    }
    // Every report is kept, known or not, so the game can drop it from its
    // queue; one the server has already (the sale itself, or an earlier
    // replay whose answer was lost) is not booked again.
    PurchaseGrants grants(players_, catalog_);
    Json::Value reply(Json::objectValue);
    for (std::size_t index = 0; index < purchases.size(); ++index) {
        PurchaseRecord& purchase = purchases[index];
        if (purchase.action == signinReport || purchase.action == videoReport) {
            addGrantMade(reply, request.userId, purchase.action, ids[index]);
            continue;
        }
        if (!players_.claimRecord(request.userId, ids[index])) {
            continue;
        }
        purchase.granted = grants.grant(request.userId, purchase.action, purchase.keyId, heartCounts[index]);
        players_.recordPurchase(purchase);
    }
    return EndpointReply::ok(reply);
}

void AccountEndpoints::addGrantMade(Json::Value& reply, const std::string& userId, int action, const std::string& id)
{
    const std::optional<Reward> reward = action == signinReport
                                             ? SigninEndpoints::rewardOf(players_, catalog_, userId, id)
                                             : players_.videoGrant(userId, id);
    if (!reward || id.empty()) {
        return;
    }
    Json::Value grant(Json::objectValue);
    grant["id"] = id;
    grant["item_id"] = reward->itemType;
    grant["item_count"] = reward->count;
    reply["grants"].append(grant);
}

}  // namespace gameserver
