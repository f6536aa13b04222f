#include "board/MapFileReader.h"

#include <cstddef>
#include <cstdint>
#include <utility>

#include "foundation/ConfigUtility.h"
#include "board/LogicController.h"
#include "board/LogicMap.h"
#include "board/LogicNode.h"
#include "board/NodeKind.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace {

constexpr std::size_t kHeaderBytes = 8;
constexpr std::size_t kCellBytes = 3;
constexpr std::size_t kTokenBytes = 2;
// Far above any level, low enough that a damaged header cannot make us build
// a huge board.
constexpr int kMaxRows = 200;
constexpr int kMaxCols = 16;
constexpr const char* kEmptyCellName = "Nd0";
static_assert(MapFileReader::kMaxFileBytes == kHeaderBytes + kCellBytes * kMaxRows * kMaxCols,
              "the largest file is a full board");

std::int32_t readLittleEndianInt32(const std::vector<unsigned char>& bytes, std::size_t offset)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value |= static_cast<std::uint32_t>(bytes[offset + i]) << (8 * i);
    }
    return static_cast<std::int32_t>(value);
}

int colourOfDigit(unsigned char digit)
{
    return digit >= '0' && digit <= '9' ? digit - '0' : 0;
}

// The cell's kind, name and colour after the level's substitutions.
LogicNode* makeCell(const unsigned char* bytes, int kind, bool isBossLevel)
{
    std::string name(reinterpret_cast<const char*>(bytes), kCellBytes);
    int colour = colourOfDigit(bytes[2]);
    const bool isBossToken = kind == NodeKindBossBodyToken || kind == NodeKindBossAnchorToken;
    if (isBossToken && isBossLevel) {
        kind = kind == NodeKindBossBodyToken ? NodeKindBossBody : NodeKindBossAnchor;
        name.clear();
        colour = 0;
    } else if (isBossToken || (kind == NodeKindFriend && isBossLevel)) {
        // A boss level has no friend and an ordinary level no boss.
        kind = NodeKindEmpty;
    }
    if (kind == NodeKindEmpty) {
        // The board tells an empty cell by its kind; whatever colour digit the
        // file gave it, it is the one empty cell.
        name = kEmptyCellName;
        colour = 0;
    }
    auto* cell = new LogicNode();
    cell->controller = new LogicController();
    cell->controller->kind = kind;
    cell->name = name;
    cell->color = colour;
    cell->doubleTexture = ConfigUtility::getInstence()->haveDoubleTexture(name.c_str());
    return cell;
}

bool readHeader(const std::vector<unsigned char>& mapFile, const std::string& origin, int& rows, int& cols)
{
    if (mapFile.size() < kHeaderBytes) {
        engine::log("logic map %s: %zu bytes, shorter than its %zu-byte header", origin.c_str(), mapFile.size(),
                    kHeaderBytes);
        return false;
    }
    rows = readLittleEndianInt32(mapFile, 0);
    cols = readLittleEndianInt32(mapFile, 4);
    if (rows < 1 || rows > kMaxRows || cols < 1 || cols > kMaxCols) {
        engine::log("logic map %s: %d rows x %d columns, outside 1..%d x 1..%d", origin.c_str(), rows, cols, kMaxRows,
                    kMaxCols);
        return false;
    }
    const std::size_t expectedBytes =
        kHeaderBytes + kCellBytes * static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols);
    if (mapFile.size() != expectedBytes) {
        engine::log("logic map %s: %zu bytes, expected %zu for %d x %d", origin.c_str(), mapFile.size(), expectedBytes,
                    rows, cols);
        return false;
    }
    return true;
}

}  // namespace

std::string MapFileReader::pathOf(const std::string& mapName)
{
    const engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string downloaded = files->getWritablePath() + "maps/" + mapName;
    if (files->isFileExist(downloaded)) {
        return downloaded;
    }
    // Straight from the resource tree's "maps/": a download compares every
    // map of its list, and each search path asked would cost a look at the disk.
    const std::string shipped = files->getResourceRoot() + "maps/" + mapName;
    return files->isFileExist(shipped) ? shipped : downloaded;
}

bool MapFileReader::read(const std::vector<unsigned char>& mapFile, bool isBossLevel, const std::string& origin,
                         LogicMap* board)
{
    int rows = 0;
    int cols = 0;
    if (!readHeader(mapFile, origin, rows, cols)) {
        return false;
    }
    engine::Vector<LogicNode*> cells;
    int friendCount = 0;
    for (int index = 0; index < rows * cols; ++index) {
        const unsigned char* bytes = mapFile.data() + kHeaderBytes + kCellBytes * static_cast<std::size_t>(index);
        const int x = index % cols;
        const int y = index / cols;
        const int kind = LogicNode::kindOfToken(std::string(reinterpret_cast<const char*>(bytes), kTokenBytes));
        if (kind < 0) {
            engine::log("logic map %s: unknown token 0x%02x%02x at (%d, %d)", origin.c_str(), bytes[0], bytes[1], x, y);
            return false;
        }
        LogicNode* cell = makeCell(bytes, kind, isBossLevel);
        cell->coordinate = makeMapCoordinate(x, y);
        cell->map = board;
        friendCount += cell->controller->kind == NodeKindFriend ? 1 : 0;
        cells.pushBack(cell);
        cell->release();
    }
    // A second friend would be cleared by the first one's win sweep and start
    // a sweep of its own, and so on without end.
    if (friendCount > 1) {
        engine::log("logic map %s: %d trapped friends, at most one is allowed", origin.c_str(), friendCount);
        return false;
    }
    board->cells = std::move(cells);
    board->rows = rows;
    board->cols = cols;
    return true;
}
