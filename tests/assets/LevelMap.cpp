/*
 * Reads a level map into a flat list of three-character cell names, row by row from the bottom,
 * and answers questions about its cells. load fills the list, and cellsOf searches it by the first
 * two characters of a name. neighbours needs no map, as it works from the row's parity alone.
 */
#include "LevelMap.h"

#include <cstdint>

#include "ResourceTree.h"

namespace {

std::int32_t readInt32(const std::string& bytes, std::size_t offset)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[offset + i]);
    }
    return static_cast<std::int32_t>(value);
}

}  // namespace

bool LevelMap::load(const std::string& path, std::string& error)
{
    std::string bytes;
    if (!ResourceTree::readText(path, bytes)) {
        error = "cannot read " + path;
        return false;
    }
    if (bytes.size() < 8) {
        error = path + ": shorter than its header";
        return false;
    }
    rows_ = readInt32(bytes, 0);
    cols_ = readInt32(bytes, 4);
    // The size must fit exactly: 20 rows of 9 columns take 8 + 540 = 548 bytes.
    if (rows_ <= 0 || cols_ <= 0 || bytes.size() != 8 + 3u * rows_ * cols_) {
        error = path + ": " + std::to_string(bytes.size()) + " bytes do not hold " + std::to_string(rows_) + " x " +
                std::to_string(cols_) + " cells";
        return false;
    }
    names_.clear();
    for (std::size_t i = 0; i < static_cast<std::size_t>(rows_) * cols_; ++i) {
        names_.push_back(bytes.substr(8 + 3 * i, 3));
    }
    return true;
}

std::vector<LevelMap::Cell> LevelMap::cellsOf(const std::string& wanted) const
{
    std::vector<Cell> cells;
    for (int y = 0; y < rows_; ++y) {
        for (int x = 0; x < cols_; ++x) {
            if (token(x, y) == wanted) {
                cells.emplace_back(x, y);
            }
        }
    }
    return cells;
}

// The result is not clipped to the grid, so callers test it with inside(). The upper-left of (4,
// 1) is (4, 2), whose lower-right is (4, 1) again.
std::vector<LevelMap::Cell> LevelMap::neighbours(int x, int y)
{
    if (y % 2 != 0) {
        return {{x, y + 1}, {x + 1, y + 1}, {x - 1, y}, {x + 1, y}, {x, y - 1}, {x + 1, y - 1}};
    }
    return {{x - 1, y + 1}, {x, y + 1}, {x - 1, y}, {x + 1, y}, {x - 1, y - 1}, {x, y - 1}};
}
