#pragma once

#include <string>
#include <utility>
#include <vector>

// A level map file read byte by byte: int32 rows, int32 cols (little-endian),
// then three ASCII bytes per cell, row 0 (the bottom) first.
class LevelMap {
public:
    using Cell = std::pair<int, int>;  // column, row

    bool load(const std::string& path, std::string& error);

    int rows() const { return rows_; }
    int cols() const { return cols_; }
    bool inside(int x, int y) const { return x >= 0 && x < cols_ && y >= 0 && y < rows_; }
    const std::string& name(int x, int y) const { return names_[static_cast<std::size_t>(y) * cols_ + x]; }
    std::string token(int x, int y) const { return name(x, y).substr(0, 2); }
    bool isEmpty(int x, int y) const { return name(x, y) == "Nd0"; }
    std::vector<Cell> cellsOf(const std::string& token) const;

    // Upper-left, upper-right, left, right, lower-left, lower-right; odd rows
    // sit one radius further right than even rows.
    static std::vector<Cell> neighbours(int x, int y);

private:
    int rows_ = 0;
    int cols_ = 0;
    std::vector<std::string> names_;
};
