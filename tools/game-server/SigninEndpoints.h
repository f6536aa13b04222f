#pragma once

#include "EndpointReply.h"
#include "EndpointRequest.h"
#include "PlayerStore.h"

#include <optional>
#include <string>

namespace gameserver {

class CatalogStore;
class EndpointTable;

// The seven-day sign-in, kept by the server: "check_bonus.php",
// "check_list.php", "check.php" and "recheck.php". A cycle starts on the day
// the player first logs in and a new one, all days open, every seven days.
class SigninEndpoints {
public:
    static constexpr int cycleDays = 7;

    SigninEndpoints(PlayerStore& players, CatalogStore& catalog);
    void registerIn(EndpointTable& table);
    // What the sign-in under this id granted; null when it signed no day.
    static std::optional<Reward> rewardOf(PlayerStore& players, CatalogStore& catalog, const std::string& userId,
                                          const std::string& id);

private:
    EndpointReply bonuses(const EndpointRequest& request);
    EndpointReply days(const EndpointRequest& request);
    EndpointReply signToday(const EndpointRequest& request);
    EndpointReply signMissedDay(const EndpointRequest& request);

    // The player's cycle as of today, rolled on (and stored) when it ran out.
    SigninCycle currentCycle(const EndpointRequest& request);
    // The answer to a sign-in sent again under its id: the day it signed.
    EndpointReply repeatAnswer(const EndpointRequest& request, const SigninCycle& cycle, const std::string& id);
    EndpointReply signDay(const EndpointRequest& request, SigninCycle cycle, int day);

    PlayerStore& players_;
    CatalogStore& catalog_;
};

}  // namespace gameserver
