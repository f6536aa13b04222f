#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/MapCoordinate.h"

class LogicMap;
class LogicNode;

namespace boardtest {

// Releases the one reference a factory handed over.
struct ReleaseReference {
    template <class T>
    void operator()(T* object) const
    {
        object->release();
    }
};
using MapPtr = std::unique_ptr<LogicMap, ReleaseReference>;
using NodePtr = std::unique_ptr<LogicNode, ReleaseReference>;

// Map file bytes: the little-endian header, then the cells as written, row 0
// first (spaces are ignored: "No0 No1 Nd0").
std::vector<unsigned char> mapFile(int rows, int cols, const std::string& cells);
// The same from a picture of the board as it stands on screen: the top row
// first, one string of tokens per row.
std::vector<unsigned char> mapPicture(const std::vector<std::string>& rowsTopDown);
MapPtr loadBoard(const std::vector<std::string>& rowsTopDown, bool isBossLevel = false);

// "x,y" of each cell, space-separated, in the order given.
std::string coordinatesOf(const std::vector<LogicNode*>& cells);
// The board as rows of names, top row first, for readable failures.
std::string pictureOf(const LogicMap& map);

// Every board test starts from loaded tuning, zeroed round counters and a
// pinned clock (the loader seeds the generator with the clock's second).
class BoardTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

}  // namespace boardtest

std::ostream& operator<<(std::ostream& out, const MapCoordinate& coordinate);
