#pragma once

#include <string>
#include <vector>

#include <json/value.h>

namespace engine {
class FileBatch;
}  // namespace engine

// The level maps of a "map_list.php" reply, written into the writable
// folder's "maps/" as the board will read them. The server is outside
// input: an entry is written only when it names by an integer a level of the
// level database and its bytes are a map the board can load; anything else
// is refused for good, keeping the old file, and logged.
class DownloadedMaps {
public:
    DownloadedMaps() = delete;

    // True when every entry of the list was written or refused for good, so
    // the list need not come again; false when a map could not be written (a
    // full disk, say). A list that is not an array holds no maps.
    static bool writeAll(const Json::Value& mapList);
    // The file of a level: the writable folder's "maps/" and the level in decimal.
    static std::string pathOf(int level);

private:
    enum class Outcome { Written, Refused, NotWritten };

    static Outcome writeEntry(const Json::Value& entry, int levelCount, engine::FileBatch& batch);
    // True when the file at path holds exactly these bytes.
    static bool holdsAlready(const std::string& path, const std::string& data);
    // False for text that is not an even number of hex digits.
    static bool decodeHex(const std::string& hex, std::vector<unsigned char>& bytes);
    static bool isLoadable(const std::vector<unsigned char>& bytes, int level);
};
