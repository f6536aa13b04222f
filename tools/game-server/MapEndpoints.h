#pragma once

#include "EndpointReply.h"
#include "EndpointRequest.h"

namespace gameserver {

class EndpointTable;
class MapDelivery;

// "map_list.php": the level maps of the server's map build, when the game's
// differs.
class MapEndpoints {
public:
    explicit MapEndpoints(const MapDelivery& delivery);
    void registerIn(EndpointTable& table);

private:
    EndpointReply mapList(const EndpointRequest& request);

    const MapDelivery& delivery_;
};

}  // namespace gameserver
