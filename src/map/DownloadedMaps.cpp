#include "map/DownloadedMaps.h"

#include <array>
#include <string_view>

#include "board/LogicMap.h"
#include "board/MapFileReader.h"
#include "foundation/CellData.h"
#include "foundation/CounterUtility.h"
#include "foundation/GameJson.h"
#include "ZelLibs/ZelPCryptoUtility.h"
#include "engine/FileBatch.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace {

// The C locale's hex digits, looked up: a map list is a hundred thousand of them.
constexpr std::array<bool, 256> hexDigits()
{
    std::array<bool, 256> isDigit{};
    for (const char digit : std::string_view("0123456789abcdefABCDEF")) {
        isDigit[static_cast<unsigned char>(digit)] = true;
    }
    return isDigit;
}

constexpr std::array<bool, 256> kIsHexDigit = hexDigits();

bool isHexDigit(char digit)
{
    return kIsHexDigit[static_cast<unsigned char>(digit)];
}

}  // namespace

bool DownloadedMaps::writeAll(const Json::Value& mapList)
{
    if (!mapList.isArray()) {
        return true;
    }
    const int levelCount = CounterUtility::getInstance()->getLevelNum();
    // One sync for the whole list: a first start receives every map.
    engine::FileBatch batch;
    bool isEveryMapSettled = true;
    for (const Json::Value& entry : mapList) {
        isEveryMapSettled = writeEntry(entry, levelCount, batch) != Outcome::NotWritten && isEveryMapSettled;
    }
    return batch.commit() && isEveryMapSettled;
}

std::string DownloadedMaps::pathOf(int level)
{
    return engine::FileUtils::getInstance()->getWritablePath() + "maps/" + std::to_string(level);
}

DownloadedMaps::Outcome DownloadedMaps::writeEntry(const Json::Value& entry, int levelCount, engine::FileBatch& batch)
{
    int level = 0;
    const Json::Value* hex = GameJson::member(entry, "map_data");
    if (!GameJson::readInt(entry, "small_level", level) || hex == nullptr || !hex->isString()) {
        engine::log("map_list.php: an entry without a level number and map text; no map written");
        return Outcome::Refused;
    }
    // Only a level the game has is ever read, so any other would only pile up.
    if (level < 1 || level > levelCount) {
        engine::log("map_list.php: level %d is not one of the %d levels; no map written", level, levelCount);
        return Outcome::Refused;
    }
    std::vector<unsigned char> bytes;
    const bool isHex = decodeHex(hex->asString(), bytes);
    const std::string data(bytes.begin(), bytes.end());
    // The shipped map is most often the very map the server sends: while the
    // board reads it as it is, writing it again would only cost a new file.
    if (isHex && holdsAlready(MapFileReader::pathOf(std::to_string(level)), data)) {
        return Outcome::Written;
    }
    if (!isHex || !isLoadable(bytes, level)) {
        engine::log("map %d: the downloaded map is refused; the old file stays", level);
        return Outcome::Refused;
    }
    // The batch writes a new file and renames it over the old one, so a
    // crash leaves the old map or the new one, never half of one.
    if (!batch.write(data, pathOf(level))) {
        engine::log("map %d: the file cannot be written; the old file stays", level);
        return Outcome::NotWritten;
    }
    return Outcome::Written;
}

bool DownloadedMaps::holdsAlready(const std::string& path, const std::string& data)
{
    std::string current;
    return engine::FileUtils::getInstance()->readFile(path, engine::FileUtils::kLargestFileBytes, current) &&
           current == data;
}

bool DownloadedMaps::decodeHex(const std::string& hex, std::vector<unsigned char>& bytes)
{
    if (hex.size() % 2 != 0) {
        return false;
    }
    for (const char digit : hex) {
        if (!isHexDigit(digit)) {
            return false;
        }
    }
    bytes.assign(hex.size() / 2, 0);
    ZelPCryptoUtility::hexStringToByte(hex, bytes.data());
    return true;
}

bool DownloadedMaps::isLoadable(const std::vector<unsigned char>& bytes, int level)
{
    const bool isBossLevel = CounterUtility::getInstance()->getCellInfoOf(level)->bossBlood != 0;
    // The board's own reader decides: the size of the header's rows and
    // columns, their bounds and every cell's token.
    const auto board = engine::RefPtr<LogicMap>::adopt(new LogicMap(bytes, isBossLevel, pathOf(level)));
    return board->hasBoard();
}
