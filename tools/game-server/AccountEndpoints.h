#pragma once

#include "EndpointReply.h"
#include "EndpointRequest.h"

namespace gameserver {

class CatalogStore;
class EndpointTable;
class PlayerStore;

// Who the player is and what the server knows of their stock: "login.php",
// "level.php", "data.php" (the queued change records) and "notify.php" (the
// queued purchase reports).
class AccountEndpoints {
public:
    static constexpr std::size_t longestDeviceId = 128;

    AccountEndpoints(PlayerStore& players, CatalogStore& catalog);
    void registerIn(EndpointTable& table);

private:
    EndpointReply login(const EndpointRequest& request);
    EndpointReply level(const EndpointRequest& request);
    EndpointReply data(const EndpointRequest& request);
    EndpointReply notify(const EndpointRequest& request);
    // Adds to "grants" what a sign-in or video under this id was granted.
    void addGrantMade(Json::Value& reply, const std::string& userId, int action, const std::string& id);

    PlayerStore& players_;
    CatalogStore& catalog_;
};

}  // namespace gameserver
