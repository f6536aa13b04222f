/*
 * Answers "map_list.php" by reading the game's map build, letting the delivery pick a batch for it
 * and sending that batch as encoded JSON. Encoded replies are kept in a map, so a batch is turned
 * into hex and encoded only the first time it is asked for.
 */
#include "MapEndpoints.h"

#include "EncodedText.h"
#include "EndpointTable.h"
#include "HexText.h"
#include "JsonText.h"
#include "MapDelivery.h"
#include "RequestMembers.h"

namespace gameserver {

MapEndpoints::MapEndpoints(const MapDelivery& delivery, const EncodedText& codec) : delivery_(delivery), codec_(codec)
{
}

void MapEndpoints::registerIn(EndpointTable& table)
{
    table.add("map_list.php", false, [this](const EndpointRequest& request) { return mapList(request); });
}

EndpointReply MapEndpoints::mapList(const EndpointRequest& request)
{
    RequestMembers members(request.body);
    const std::optional<int> clientBuild = members.integer("map_build");
    if (!clientBuild) {
        return EndpointReply::badRequest(members.problem());
    }
    return EndpointReply::okEncoded(encodedReplyOf(delivery_.batchFor(*clientBuild)));
}

const std::string& MapEndpoints::encodedReplyOf(const MapBatch& batch)
{
    // The key holds the first map's address, not its contents, so the LevelMap objects must stay
    // in place. An empty batch is keyed with null, apart from a batch of maps with the same
    // replyBuild.
    const auto key = std::make_pair(batch.replyBuild, batch.maps.empty() ? nullptr : batch.maps.front());
    const auto known = encodedReplies_.find(key);
    if (known != encodedReplies_.end()) {
        return known->second;
    }
    Json::Value list(Json::arrayValue);
    for (const LevelMap* map : batch.maps) {
        Json::Value entry(Json::objectValue);
        entry["small_level"] = map->level;
        entry["map_data"] = HexText::encode(map->bytes);
        list.append(entry);
    }
    Json::Value reply(Json::objectValue);
    reply["map_build"] = batch.replyBuild;
    reply["map_list"] = list;
    // std::map never moves its entries, so the returned reference stays valid when later batches
    // are added.
    return encodedReplies_.emplace(key, codec_.encode(JsonText::write(reply))).first->second;
}

}  // namespace gameserver
