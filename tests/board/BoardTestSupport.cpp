/*
 * Builds boards for tests from rows of text, writes boards back as text and prepares the services
 * the board code shares. mapPicture turns the rows into the bytes of a map file, which loadBoard
 * hands to a LogicMap. SetUp prepares paths and tuning once for the whole program, but resets the
 * listed counters and the clock before each test.
 */
#include "BoardTestSupport.h"

#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <sstream>

#include "TempFolder.h"
#include "foundation/ConfigUtility.h"
#include "foundation/CounterUtility.h"
#include "board/LogicMap.h"
#include "board/LogicNode.h"
#include "engine/Clock.h"
#include "engine/FileUtils.h"

namespace boardtest {

namespace {

// Shifting gives the same byte order on any machine: 300 becomes 44, 1, 0, 0.
void appendLittleEndian(std::vector<unsigned char>& bytes, std::int32_t value)
{
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
        bytes.push_back(static_cast<unsigned char>(bits >> (8 * i)));
    }
}

// Splits at runs of white space, so the indent of a shifted row adds no token.
std::vector<std::string> tokensOf(const std::string& row)
{
    std::istringstream words(row);
    std::vector<std::string> tokens;
    for (std::string word; words >> word;) {
        tokens.push_back(word);
    }
    return tokens;
}

// The tuning comes from this folder's Config.plist and the generated
// resource tree's "example.png"; the save lives in a folder of its own,
// removed when the test program ends.
class BoardServices {
public:
    BoardServices()
    {
        // The paths are set before ConfigUtility is first asked for here, since the tuning is
        // found through them.
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setWritablePath(folder_.path());
        files->setResourceRoot(std::string(QF_BUILD_DIR) + "/assets");
        files->setSearchPaths({QF_TEST_DATA_DIR, "iphone-hd/balls"});
        isReady_ = ConfigUtility::getInstence() != nullptr;
    }
    // A destructor's body runs before the members are destroyed, so the save folder still exists
    // while the counters go.
    ~BoardServices() { CounterUtility::destroyInstance(); }
    BoardServices(const BoardServices&) = delete;
    BoardServices& operator=(const BoardServices&) = delete;

    bool isReady() const { return isReady_; }

private:
    TempFolder folder_{"board-tests"};
    bool isReady_ = false;
};

void prepareServicesOnce()
{
    // Built by the first test that gets here; later calls only repeat the check, so a failed start
    // fails each test.
    static const BoardServices services;
    ASSERT_TRUE(services.isReady()) << "the board tests need " QF_TEST_DATA_DIR
                                       "/Config.plist and the generated example.png";
}

}  // namespace

// Two four-byte numbers, then the cells with spaces dropped: 2 rows of 3 three-letter names make 8
// + 18 = 26 bytes. The sizes are not checked against the cells.
std::vector<unsigned char> mapFile(int rows, int cols, const std::string& cells)
{
    std::vector<unsigned char> bytes;
    appendLittleEndian(bytes, rows);
    appendLittleEndian(bytes, cols);
    for (const char c : cells) {
        if (c != ' ') {
            bytes.push_back(static_cast<unsigned char>(c));
        }
    }
    return bytes;
}

std::vector<unsigned char> mapPicture(const std::vector<std::string>& rowsTopDown)
{
    std::string cells;
    int cols = 0;
    // Walked from the last row up, because row 0 is the bottom of the board. cols keeps the token
    // count of the top row, handled last, so the rows must all be equally long.
    for (auto row = rowsTopDown.rbegin(); row != rowsTopDown.rend(); ++row) {
        const std::vector<std::string> tokens = tokensOf(*row);
        cols = static_cast<int>(tokens.size());
        for (const std::string& token : tokens) {
            cells += token;
        }
    }
    return mapFile(static_cast<int>(rowsTopDown.size()), cols, cells);
}

MapPtr loadBoard(const std::vector<std::string>& rowsTopDown, bool isBossLevel)
{
    return MapPtr(new LogicMap(mapPicture(rowsTopDown), isBossLevel, "test"));
}

// Cells at 1,2 and 3,4 give "1,2 3,4". The order is the vector's, so a comparison with this text
// also fixes the order of a search.
std::string coordinatesOf(const std::vector<LogicNode*>& cells)
{
    std::string text;
    for (const LogicNode* cell : cells) {
        if (!text.empty()) {
            text += ' ';
        }
        text += std::to_string(cell->coordinate.x) + ',' + std::to_string(cell->coordinate.y);
    }
    return text;
}

std::string pictureOf(const LogicMap& map)
{
    std::string picture;
    for (int y = map.rows - 1; y >= 0; --y) {
        // Odd rows are indented, counted from the bottom: in a board of 10 rows the top line is y
        // 9 and is shifted.
        picture += y % 2 == 1 ? "  " : "";
        for (int x = 0; x < map.cols; ++x) {
            const LogicNode* cell = map.getNodeAt(makeMapCoordinate(x, y));
            picture += (cell->name.empty() ? std::string("---") : cell->name) + ' ';
        }
        picture += '\n';
    }
    return picture;
}

void BoardTest::SetUp()
{
    prepareServicesOnce();
    // The counters are one object for the whole program, so what a test leaves in these fields
    // would reach the next one.
    CounterUtility* counters = CounterUtility::getInstance();
    counters->clearPercent = 0;
    counters->comboLevel = 0;
    counters->reboundCount = 0;
    counters->roundPhase = 0;
    counters->nextSpecialFlag = 0;
    engine::Clock::setFixedTime(1);
}

void BoardTest::TearDown()
{
    engine::Clock::useSystemTime();
}

}  // namespace boardtest

// Defined outside boardtest because gtest finds it through the namespace of MapCoordinate, the
// global one. Failure messages then show a cell as (3, 4).
std::ostream& operator<<(std::ostream& out, const MapCoordinate& coordinate)
{
    return out << '(' << coordinate.x << ", " << coordinate.y << ')';
}
