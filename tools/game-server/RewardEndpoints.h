#pragma once

#include "CatalogEntries.h"
#include "EndpointReply.h"
#include "EndpointRequest.h"

#include <optional>

namespace gameserver {

class CatalogStore;
class EndpointTable;
class PlayerStore;

// What the server gives away: rewarded videos ("ad_count.php",
// "ad_bonus.php"), the new-player task ("newusertask.php",
// "newusertask_complete.php") and the novice gift ("newusergift_isget.php",
// "newusergift_get.php").
class RewardEndpoints {
public:
    // "ad_type": 0 a video of the map or a level, 1 the shop's, 2 the map's gold button.
    static constexpr int adTypeCount = 3;

    RewardEndpoints(PlayerStore& players, CatalogStore& catalog);
    void registerIn(EndpointTable& table);

private:
    EndpointReply videoCounts(const EndpointRequest& request);
    EndpointReply videoBonus(const EndpointRequest& request);
    EndpointReply task(const EndpointRequest& request);
    EndpointReply completeTask(const EndpointRequest& request);
    EndpointReply isNoviceGiftTaken(const EndpointRequest& request);
    EndpointReply takeNoviceGift(const EndpointRequest& request);

    int videosLeft(const EndpointRequest& request, int adType);
    std::optional<Reward> grantVideoReward(const EndpointRequest& request, int adType);

    PlayerStore& players_;
    CatalogStore& catalog_;
};

}  // namespace gameserver
