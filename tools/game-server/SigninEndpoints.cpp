#include "SigninEndpoints.h"

#include "CatalogStore.h"
#include "EndpointTable.h"
#include "RecordId.h"

namespace gameserver {

namespace {

const char* const signinRewards = "signin";

bool isSigned(const SigninCycle& cycle, int day)
{
    return (cycle.signedDays & (1 << day)) != 0;
}

// Floor division, so a clock set back still lands in a cycle that has begun.
std::int64_t cyclesBetween(std::int64_t start, std::int64_t today)
{
    const std::int64_t days = today - start;
    constexpr int cycle = SigninEndpoints::cycleDays;
    return days >= 0 ? days / cycle : -((-days + cycle - 1) / cycle);
}

int todayInCycle(const SigninCycle& cycle, std::int64_t today)
{
    return static_cast<int>(today - cycle.start);
}

Json::Value statusReply(bool status)
{
    Json::Value reply(Json::objectValue);
    reply["check_status"] = status;
    return reply;
}

// The cycle as "check_list.php" gives it. The game takes "check_num" - 1 as
// today's day of the cycle.
void addCycle(Json::Value& reply, const SigninCycle& cycle, std::int64_t today)
{
    Json::Value list(Json::arrayValue);
    for (int day = 0; day < SigninEndpoints::cycleDays; ++day) {
        list.append(isSigned(cycle, day));
    }
    reply["check_num"] = todayInCycle(cycle, today) + 1;
    reply["check_list"] = list;
}

}  // namespace

SigninEndpoints::SigninEndpoints(PlayerStore& players, CatalogStore& catalog) : players_(players), catalog_(catalog) {}

void SigninEndpoints::registerIn(EndpointTable& table)
{
    // The level map asks for the bonuses without a user, the main menu with one.
    table.add("check_bonus.php", false, [this](const EndpointRequest& request) { return bonuses(request); });
    table.add("check_list.php", true, [this](const EndpointRequest& request) { return days(request); });
    table.add("check.php", true, [this](const EndpointRequest& request) { return signToday(request); });
    table.add("recheck.php", true, [this](const EndpointRequest& request) { return signMissedDay(request); });
}

SigninCycle SigninEndpoints::currentCycle(const EndpointRequest& request)
{
    SigninCycle cycle = players_.signinCycle(request.userId);
    const std::int64_t cycles = cyclesBetween(cycle.start, request.today);
    if (cycles != 0) {
        cycle.start += cycles * cycleDays;
        cycle.signedDays = 0;
        players_.setSigninCycle(request.userId, cycle);
    }
    return cycle;
}

// The day signed (its number, like "check_num") and the cycle after it go
// back with the reply: the day may have turned since the game showed its
// days, and the game rewards and marks the day the server signed.
EndpointReply SigninEndpoints::signDay(const EndpointRequest& request, SigninCycle cycle, int day)
{
    cycle.signedDays |= 1 << day;
    players_.setSigninCycle(request.userId, cycle);
    const std::vector<Reward> rewards = catalog_.rewards(signinRewards);
    if (static_cast<std::size_t>(day) < rewards.size()) {
        players_.grant(request.userId, {rewards[static_cast<std::size_t>(day)]});
    }
    Json::Value reply = statusReply(true);
    reply["signed_day"] = day + 1;
    addCycle(reply, cycle, request.today);
    return EndpointReply::ok(reply);
}

EndpointReply SigninEndpoints::bonuses(const EndpointRequest&)
{
    const std::vector<Reward> rewards = catalog_.rewards(signinRewards);
    Json::Value days(Json::arrayValue);
    for (std::size_t day = 0; day < cycleDays; ++day) {
        const Reward reward = day < rewards.size() ? rewards[day] : Reward();
        Json::Value entry(Json::objectValue);
        entry["type"] = reward.itemType;
        entry["count"] = reward.count;
        days.append(entry);
    }
    Json::Value reply(Json::objectValue);
    reply["recheck"] = static_cast<int>(catalog_.integerSetting("recheck_cost", 0));
    reply["checkBonus"] = days;
    return EndpointReply::ok(reply);
}

EndpointReply SigninEndpoints::days(const EndpointRequest& request)
{
    Json::Value reply(Json::objectValue);
    addCycle(reply, currentCycle(request), request.today);
    return EndpointReply::ok(reply);
}

// A sign-in under an id the server has seen (its answer was lost) is
// answered with the day it signed then, and signs nothing more.
EndpointReply SigninEndpoints::signToday(const EndpointRequest& request)
{
    const std::optional<std::string> id = RecordId::of(request.body);
    if (!id) {
        return EndpointReply::badRequest("member \"id\": expected a string of 1 to 64 characters");
    }
    const SigninCycle cycle = currentCycle(request);
    if (!players_.claimRecord(request.userId, *id)) {
        return repeatAnswer(request, cycle, *id);
    }
    const int today = todayInCycle(cycle, request.today);
    if (isSigned(cycle, today)) {
        return EndpointReply::ok(statusReply(false));
    }
    if (!id->empty()) {
        players_.keepSigninDay(request.userId, *id, today);
    }
    return signDay(request, cycle, today);
}

EndpointReply SigninEndpoints::repeatAnswer(const EndpointRequest& request, const SigninCycle& cycle,
                                            const std::string& id)
{
    const std::optional<int> day = players_.signinDay(request.userId, id);
    if (!day) {
        return EndpointReply::ok(statusReply(false));
    }
    Json::Value reply = statusReply(true);
    reply["signed_day"] = *day + 1;
    addCycle(reply, cycle, request.today);
    return EndpointReply::ok(reply);
}

std::optional<Reward> SigninEndpoints::rewardOf(PlayerStore& players, CatalogStore& catalog,
                                                const std::string& userId, const std::string& id)
{
    const std::optional<int> day = players.signinDay(userId, id);
    const std::vector<Reward> rewards = catalog.rewards(signinRewards);
    if (!day || static_cast<std::size_t>(*day) >= rewards.size()) {
        return std::nullopt;
    }
    return rewards[static_cast<std::size_t>(*day)];
}

// Signs the first missed day, the one the game marks, and charges the
// re-sign price on the server's account (the game queues no record of it).
EndpointReply SigninEndpoints::signMissedDay(const EndpointRequest& request)
{
    const SigninCycle cycle = currentCycle(request);
    const int today = todayInCycle(cycle, request.today);
    for (int day = 0; day < today; ++day) {
        if (!isSigned(cycle, day)) {
            players_.addToStock(request.userId, Gold, -catalog_.integerSetting("recheck_cost", 0));
            return signDay(request, cycle, day);
        }
    }
    return EndpointReply::ok(statusReply(false));
}

}  // namespace gameserver
