#include "RewardEndpoints.h"

#include "CatalogStore.h"
#include "EndpointTable.h"
#include "PlayerStore.h"
#include "RecordId.h"
#include "RequestMembers.h"
#include "StockReply.h"

#include <algorithm>

namespace gameserver {

namespace {

constexpr int adTypeMapOrLevel = 0;
constexpr int adTypeShop = 1;
constexpr int adTypeMapGold = 2;

const char* const taskRewards = "task";
const char* const noviceRewards = "novice";

}  // namespace

RewardEndpoints::RewardEndpoints(PlayerStore& players, CatalogStore& catalog) : players_(players), catalog_(catalog)
{
}

void RewardEndpoints::registerIn(EndpointTable& table)
{
    table.add("ad_count.php", true, [this](const EndpointRequest& request) { return videoCounts(request); });
    table.add("ad_bonus.php", true, [this](const EndpointRequest& request) { return videoBonus(request); });
    table.add("newusertask.php", true, [this](const EndpointRequest& request) { return task(request); });
    table.add("newusertask_complete.php", true,
              [this](const EndpointRequest& request) { return completeTask(request); });
    table.add("newusergift_isget.php", true,
              [this](const EndpointRequest& request) { return isNoviceGiftTaken(request); });
    table.add("newusergift_get.php", true, [this](const EndpointRequest& request) { return takeNoviceGift(request); });
}

int RewardEndpoints::videosLeft(const EndpointRequest& request, int adType)
{
    const int left = catalog_.adDailyViews(adType) - players_.adViews(request.userId, request.today, adType);
    return std::max(left, 0);
}

EndpointReply RewardEndpoints::videoCounts(const EndpointRequest& request)
{
    Json::Value reply(Json::objectValue);
    reply["map_left"] = videosLeft(request, adTypeMapGold);
    reply["map"] = videosLeft(request, adTypeMapOrLevel);
    reply["shop"] = videosLeft(request, adTypeShop);
    return EndpointReply::ok(reply);
}

// Each ad type pays from its own reward list, turn by turn through the list,
// while the day's videos of that type last.
std::optional<Reward> RewardEndpoints::grantVideoReward(const EndpointRequest& request, int adType)
{
    if (adType < 0 || adType >= adTypeCount || videosLeft(request, adType) <= 0) {
        return std::nullopt;
    }
    const std::vector<Reward> rewards = catalog_.rewards("ad" + std::to_string(adType));
    if (rewards.empty()) {
        return std::nullopt;
    }
    const int views = players_.adViews(request.userId, request.today, adType);
    const Reward reward = rewards[static_cast<std::size_t>(views) % rewards.size()];
    players_.grant(request.userId, {reward});
    players_.countAdView(request.userId, request.today, adType);
    return reward;
}

// A request under an id the server has seen (its answer was lost, or the
// client posted it again on a connection that had died) is answered with the
// reward the first was given, and grants nothing more.
EndpointReply RewardEndpoints::videoBonus(const EndpointRequest& request)
{
    RequestMembers members(request.body);
    const std::optional<int> adType = members.integer("ad_type");
    const std::optional<std::string> id = RecordId::of(request.body);
    if (!adType || !id) {
        return EndpointReply::badRequest(adType ? "member \"id\": expected a string of 1 to 64 characters"
                                                : members.problem());
    }
    std::optional<Reward> reward;
    if (players_.claimRecord(request.userId, *id)) {
        reward = grantVideoReward(request, *adType);
        if (reward && !id->empty()) {
            players_.keepVideoGrant(request.userId, *id, *reward);
        }
    } else {
        reward = players_.videoGrant(request.userId, *id);
    }
    Json::Value reply(Json::objectValue);
    reply["bonus_status"] = reward ? 1 : 0;
    reply["item_id"] = reward ? reward->itemType : 0;
    reply["item_count"] = reward ? reward->count : 0;
    reply["map"] = videosLeft(request, adTypeMapOrLevel);
    reply["shop"] = videosLeft(request, adTypeShop);
    return EndpointReply::ok(reply);
}

EndpointReply RewardEndpoints::task(const EndpointRequest& request)
{
    Json::Value reply(Json::objectValue);
    reply["status"] = players_.hasFlag(request.userId, PlayerFlag::TaskGiftTaken);
    reply["bonus"] = StockReply::rewardList(catalog_.rewards(taskRewards));
    return EndpointReply::ok(reply);
}

// The game offers the task reward from level 9 on; the server pays it once.
EndpointReply RewardEndpoints::completeTask(const EndpointRequest& request)
{
    const bool isPaid = !players_.hasFlag(request.userId, PlayerFlag::TaskGiftTaken);
    if (isPaid) {
        players_.setFlag(request.userId, PlayerFlag::TaskGiftTaken);
        players_.grant(request.userId, catalog_.rewards(taskRewards));
    }
    Json::Value reply(Json::objectValue);
    reply["status"] = isPaid;
    return EndpointReply::ok(reply);
}

EndpointReply RewardEndpoints::isNoviceGiftTaken(const EndpointRequest& request)
{
    Json::Value reply(Json::objectValue);
    reply["is_get"] = players_.hasFlag(request.userId, PlayerFlag::NoviceGiftTaken);
    return EndpointReply::ok(reply);
}

// The game grants the gift only on a 200 whose "status" is true; a second
// take is refused with a status of its own, so an older game, which granted
// on any 200, does not grant it twice either.
EndpointReply RewardEndpoints::takeNoviceGift(const EndpointRequest& request)
{
    if (players_.hasFlag(request.userId, PlayerFlag::NoviceGiftTaken)) {
        return EndpointReply::refused(409, "novice gift already taken");
    }
    players_.setFlag(request.userId, PlayerFlag::NoviceGiftTaken);
    players_.grant(request.userId, catalog_.rewards(noviceRewards));
    Json::Value reply(Json::objectValue);
    reply["status"] = true;
    return EndpointReply::ok(reply);
}

}  // namespace gameserver
