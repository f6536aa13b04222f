#include "MapDelivery.h"
#include "OpenSslOracle.h"
#include "ServerFixture.h"
#include "TestJson.h"

#include <fstream>
#include <map>
#include <utility>
#include <vector>

namespace {

// A level map file: rows, columns (little-endian int32), then three bytes a cell.
std::string mapFile(int rows, int columns, char colour)
{
    std::string bytes;
    for (const int value : {rows, columns}) {
        for (int shift = 0; shift < 32; shift += 8) {
            bytes.push_back(static_cast<char>((value >> shift) & 0xff));
        }
    }
    for (int cell = 0; cell < rows * columns; ++cell) {
        bytes += "No";
        bytes.push_back(colour);
    }
    return bytes;
}

}  // namespace

class MapEndpoints : public ServerFixture {
protected:
    Json::Value mapList(int clientBuild)
    {
        const ServerReply reply = post("map_list.php", object({{"map_build", clientBuild}, {"test", 0}}));
        EXPECT_EQ(reply.status, 200);
        const std::optional<std::string> plain = OpenSslOracle::decode(reply.body, key());
        EXPECT_TRUE(plain.has_value());
        EXPECT_LE(plain.value_or("").size(), 102400u) << "the game decodes at most 100 KiB";
        return reply.json ? *reply.json : Json::Value();
    }

    void restartWithMaps(const std::map<int, std::string>& maps)
    {
        stopServer();
        for (const auto& [level, bytes] : maps) {
            writeMap(level, bytes);
        }
        startServer();
    }
};

TEST_F(MapEndpoints, MapList_AnEmptyFolderServesBuildOneAndNoMaps)
{
    EXPECT_EQ(mapList(1), object({{"map_build", 1}, {"map_list", Json::Value(Json::arrayValue)}}));
    EXPECT_EQ(mapList(7), object({{"map_build", 1}, {"map_list", Json::Value(Json::arrayValue)}}));
}

TEST_F(MapEndpoints, MapList_ServesEveryLevelMapAsLowerCaseHexWhenTheBuildDiffers)
{
    restartWithMaps({{1, mapFile(2, 3, '1')}, {2, mapFile(1, 1, '2')}, {12, std::string("\xff\x00\xab", 3)}});
    std::ofstream(mapsFolder_ / "notes.txt") << "not a map";
    std::ofstream(mapsFolder_ / "012") << "not a level number";

    const Json::Value reply = mapList(1);
    EXPECT_EQ(reply["map_build"], 2) << "the first maps make build 2, past the game's default of 1";
    EXPECT_EQ(reply["map_list"], array({
                                     object({{"map_data", OpenSslOracle::toHex(mapFile(2, 3, '1'))}, {"small_level", 1}}),
                                     object({{"map_data", OpenSslOracle::toHex(mapFile(1, 1, '2'))}, {"small_level", 2}}),
                                     object({{"map_data", "ff00ab"}, {"small_level", 12}}),
                                 }));
}

TEST_F(MapEndpoints, MapList_SendsNothingToAGameThatHasTheBuild)
{
    restartWithMaps({{1, mapFile(2, 3, '1')}});
    EXPECT_EQ(mapList(2)["map_list"].size(), 0u);
    EXPECT_EQ(mapList(2)["map_build"], 2);
}

TEST_F(MapEndpoints, MapBuild_ChangedMapsMakeANewBuildAndUnchangedOnesDoNot)
{
    restartWithMaps({{1, mapFile(2, 3, '1')}});
    restartWithMaps({});
    EXPECT_EQ(server_->mapBuild(), 2);
    restartWithMaps({{1, mapFile(2, 3, '4')}});
    EXPECT_EQ(server_->mapBuild(), 3);
    EXPECT_EQ(mapList(2)["map_list"].size(), 1u) << "a game with the old build downloads again";
}

// Fifty maps of 40 rows by 11 columns are too many for one reply the game can
// decode; the game, storing each "map_build" it is given, collects them all.
TEST_F(MapEndpoints, MapList_ALargeBuildArrivesInBatchesTheGameCanDecode)
{
    std::map<int, std::string> maps;
    for (int level = 1; level <= 50; ++level) {
        maps[level] = mapFile(40, 11, static_cast<char>('0' + level % 7));
    }
    restartWithMaps(maps);

    std::map<int, std::string> received;
    std::vector<std::pair<int, Json::Value>> replies;
    int storedBuild = 1;
    int batchesWithMaps = 0;
    for (int attempt = 0; attempt < 10; ++attempt) {
        const Json::Value reply = mapList(storedBuild);
        replies.emplace_back(storedBuild, reply);
        batchesWithMaps += reply["map_list"].empty() ? 0 : 1;
        for (const Json::Value& entry : reply["map_list"]) {
            received[entry["small_level"].asInt()] = OpenSslOracle::fromHex(entry["map_data"].asString());
        }
        if (reply["map_build"].asInt() == storedBuild) {
            break;
        }
        storedBuild = reply["map_build"].asInt();
    }
    EXPECT_EQ(storedBuild, server_->mapBuild());
    EXPECT_GE(batchesWithMaps, 2);
    EXPECT_EQ(received, maps);

    // The next new game gets the same batches again, each its own.
    for (const auto& [build, reply] : replies) {
        EXPECT_EQ(mapList(build), reply) << "asked with build " << build;
    }
}

TEST_F(MapEndpoints, MapList_AMarkerOfAnOlderBuildStartsOver)
{
    restartWithMaps({{1, mapFile(2, 3, '1')}, {2, mapFile(2, 3, '2')}});
    const int staleMarker = gameserver::MapDelivery::partialBuild(server_->mapBuild() - 1, 1);
    EXPECT_EQ(mapList(staleMarker)["map_list"].size(), 2u);
    const int currentMarker = gameserver::MapDelivery::partialBuild(server_->mapBuild(), 1);
    EXPECT_EQ(mapList(currentMarker)["map_list"].size(), 1u);
}
