// A "map_list.php" reply as it arrives, through the whole decoding chain into
// the writer of downloaded maps, over a level database of 30 levels. Nothing
// may crash or trip a sanitizer, and no file may appear in "maps/" but one
// named by a level of that database.
#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BoardResources.h"
#include "FuzzWorkFolder.h"
#include "foundation/GameJson.h"
#include "foundation/HttpGameData.h"
#include "map/DownloadedMaps.h"

namespace {

constexpr int kLevels = 30;
std::string mapsFolder;

void writeLevelDatabase(const std::string& path)
{
    sqlite3* database = nullptr;
    const std::string sql =
        "CREATE TABLE tb_map (level_num INTEGER PRIMARY KEY, map_name TEXT, a_score INTEGER, b_score INTEGER,"
        " c_score INTEGER, SPrate TEXT, SPnum INTEGER, boss_blood INTEGER);"
        "WITH RECURSIVE level(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM level WHERE n < " +
        std::to_string(kLevels) +
        ") INSERT INTO tb_map SELECT n, n, 1000, 2000, 3000, '', 0, CASE WHEN n % 25 = 0 THEN 300 ELSE 0 END"
        " FROM level;";
    if (sqlite3_open(path.c_str(), &database) != SQLITE_OK ||
        sqlite3_exec(database, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        std::abort();
    }
    sqlite3_close(database);
}

bool namesALevel(const std::string& name)
{
    for (int level = 1; level <= kLevels; ++level) {
        if (name == std::to_string(level)) {
            return true;
        }
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const std::string root = makeFuzzWorkFolder("map-list-fuzz");
    writeBoardResources(root);
    writeLevelDatabase(root + "db");
    mapsFolder = root + "maps/";
    std::filesystem::create_directories(mapsFolder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<char> body(data, data + size);
    Json::Value root;
    GameJson::parse(HttpGameData::decodeRequestData(&body), root);
    const Json::Value* mapList = GameJson::member(root, "map_list");
    DownloadedMaps::writeAll(mapList == nullptr ? Json::Value() : *mapList);
    for (const auto& written : std::filesystem::directory_iterator(mapsFolder)) {
        if (!namesALevel(written.path().filename().string())) {
            std::abort();
        }
    }
    return 0;
}
