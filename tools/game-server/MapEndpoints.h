#pragma once

#include <map>
#include <string>
#include <utility>

#include "EndpointReply.h"
#include "EndpointRequest.h"

namespace gameserver {

class EncodedText;
class EndpointTable;
class MapDelivery;
struct LevelMap;
struct MapBatch;

// "map_list.php": the level maps of the server's map build, when the game's
// differs.
class MapEndpoints {
public:
    MapEndpoints(const MapDelivery& delivery, const EncodedText& codec);
    void registerIn(EndpointTable& table);

private:
    EndpointReply mapList(const EndpointRequest& request);
    const std::string& encodedReplyOf(const MapBatch& batch);

    const MapDelivery& delivery_;
    const EncodedText& codec_;
    // A batch's reply, encoded, by its build and first map: the maps of a
    // build never change while the server runs, and every new player asks
    // for the same hundred kilobytes of them.
    std::map<std::pair<int, const LevelMap*>, std::string> encodedReplies_;
};

}  // namespace gameserver
