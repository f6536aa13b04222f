#pragma once

#include "EndpointReply.h"
#include "EndpointRequest.h"
#include "PlayerStore.h"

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

private:
    EndpointReply bonuses(const EndpointRequest& request);
    EndpointReply days(const EndpointRequest& request);
    EndpointReply signToday(const EndpointRequest& request);
    EndpointReply signMissedDay(const EndpointRequest& request);

    // The player's cycle as of today, rolled on (and stored) when it ran out.
    SigninCycle currentCycle(const EndpointRequest& request);
    EndpointReply signDay(const EndpointRequest& request, SigninCycle cycle, int day);

    PlayerStore& players_;
    CatalogStore& catalog_;
};

}  // namespace gameserver
