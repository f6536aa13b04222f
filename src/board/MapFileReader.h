#pragma once

#include <cstddef>
#include <string>
#include <vector>

class LogicMap;

// Reads a level's map file into a board. The file comes from the server, so
// it is checked whole before any cell is made: a little-endian header of rows
// and columns (1..200 x 1..16), then exactly three bytes per cell, row 0
// first: a known two-letter token and a colour digit. A file it refuses
// leaves the board untouched, with one log line saying why.
class MapFileReader {
public:
    // The largest file it takes: the header and a full board of 200 x 16 cells.
    static constexpr std::size_t kMaxFileBytes = 8 + 200 * 16 * 3;

    // The file a level's map is read from: the writable folder's "maps/<name>"
    // when the server has sent one, else the map shipped with the game, which
    // is read where it lies rather than copied on the first start. With
    // neither, the writable folder's path, which reads as no file.
    static std::string pathOf(const std::string& mapName);

    // On a boss level the "Ai" and "Dp" cells become the boss and a "Ky"
    // friend an empty cell; on an ordinary level the boss cells are empty.
    static bool read(const std::vector<unsigned char>& mapFile, bool isBossLevel, const std::string& origin,
                     LogicMap* board);
};
