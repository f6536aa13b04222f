/*
 * Checks which entries of a server's map list end up as files under maps/ in the writable folder,
 * and which file the board then reads. A test builds a JSON list, hands it to
 * DownloadedMaps::writeAll and looks at the folder. The result is true when the list is done with,
 * even if entries were refused, and false when a write failed and the list should be fetched
 * again.
 */
#include "MapWorld.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "OpenSslOracle.h"
#include "board/MapFileReader.h"
#include "foundation/GameJson.h"
#include "map/DownloadedMaps.h"

namespace {

class DownloadedMapsTest : public MapWorld {};

// Both values are JSON so that a test can pass the wrong type, such as text or a fraction for the
// level.
Json::Value entry(const Json::Value& level, const Json::Value& hex)
{
    Json::Value value(Json::objectValue);
    value["small_level"] = level;
    value["map_data"] = hex;
    return value;
}

TEST_F(DownloadedMapsTest, AnEntryIsWrittenOnlyUnderTheDecimalOfALevelOfTheLevelTable)
{
    // 22 hex digits for 11 bytes; the two adjacent literals are joined into one string.
    const std::string good = "010000000100000053703" "1";
    // The level becomes the file name, so only a whole number from the level table may pass: 100
    // is the last one, 0 and 101 lie just outside.
    const struct {
        const char* name;
        Json::Value entry;
        bool written;
    } cases[] = {
        {"an integer level", entry(12, good), true},
        {"the last level of the table", entry(100, good), true},
        {"the level as text", entry("12", good), false},
        {"a path as the level", entry("../12", good), false},
        {"a fractional level", entry(12.5, good), false},
        {"level 0", entry(0, good), false},
        {"a negative level", entry(-12, good), false},
        {"one past the level table", entry(101, good), false},
        {"the largest int", entry(2147483647, good), false},
        {"map data that is a number", entry(12, 1234), false},
        {"map data with a non-hex digit", entry(12, "0100000001000000537g31"), false},
        {"map data of odd length", entry(12, good + "0"), false},
        {"no object", Json::Value(12), false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        Json::Value list(Json::arrayValue);
        list.append(test.entry);
        // Written or refused for good, the list need not come again.
        EXPECT_TRUE(DownloadedMaps::writeAll(list));
        // A default directory_iterator is the end, so a begin equal to it means an empty folder.
        const bool isFolderEmpty =
            std::filesystem::directory_iterator(folder_->file("maps/")) == std::filesystem::directory_iterator();
        EXPECT_EQ(isFolderEmpty, !test.written);
        // Clears the folder, or a file written here would count against the next case.
        for (const auto& written : std::filesystem::directory_iterator(folder_->file("maps/"))) {
            std::filesystem::remove(written.path());
        }
    }
}

TEST_F(DownloadedMapsTest, AMapThatCannotBeWrittenAsksForTheListAgain)
{
    // A folder where the file goes makes the write fail as a full disk does.
    std::filesystem::create_directories(folder_->file("maps/13/held"));
    Json::Value list(Json::arrayValue);
    list.append(entry(12, "0100000001000000537031"));
    // The map that fails stands in the middle, and 12 before it is still written. 500 is outside
    // the level table and would not by itself ask for the list again.
    list.append(entry(13, "0100000001000000537031"));
    list.append(entry(500, "0100000001000000537031"));
    EXPECT_FALSE(DownloadedMaps::writeAll(list));
    EXPECT_TRUE(std::filesystem::is_regular_file(folder_->file("maps/12")));
    EXPECT_FALSE(std::filesystem::exists(folder_->file("maps/500")));
}

TEST_F(DownloadedMapsTest, AMapAlreadyInPlaceByteForByteIsLeftAsItIs)
{
    const std::string map = "0100000001000000537031";
    const std::string other = "0100000001000000537032";
    Json::Value list(Json::arrayValue);
    list.append(entry(12, map));
    ASSERT_TRUE(DownloadedMaps::writeAll(list));
    const std::string path = folder_->file("maps/12");
    const auto written = std::filesystem::last_write_time(path);
    // A moment later, so that a file made again would show a later time.
    std::filesystem::last_write_time(path, written - std::chrono::hours(1));
    // Read back from the file, since the file system may round the time that was set.
    const auto before = std::filesystem::last_write_time(path);

    EXPECT_TRUE(DownloadedMaps::writeAll(list));
    EXPECT_EQ(std::filesystem::last_write_time(path), before);

    Json::Value changed(Json::arrayValue);
    changed.append(entry(12, other));
    EXPECT_TRUE(DownloadedMaps::writeAll(changed));
    EXPECT_NE(std::filesystem::last_write_time(path), before);
    std::ifstream file(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The length 11 is needed because the string would otherwise end at the first zero byte.
    EXPECT_EQ(bytes, std::string("\x01\0\0\0\x01\0\0\0Sp2", 11));
}

// The board reads a shipped map where it lies until the server sends another.
TEST_F(DownloadedMapsTest, ADownloadedMapWinsOverTheShippedOneWhichNeverChanges)
{
    const std::string shipped = std::string(QF_BUILD_DIR) + "/assets/maps/12";
    const std::string downloaded = folder_->file("maps/12");
    const std::string shippedBytes = shippedMap(12);
    const std::string otherBytes = shippedMap(3);
    // Level 3's map is sent as the new map for level 12; if the two were equal, the steps below
    // would prove nothing.
    ASSERT_NE(shippedBytes, otherBytes);
    const auto sendMap = [](const std::string& bytes) {
        Json::Value list(Json::arrayValue);
        // A list carries its maps as hex text, so the bytes are encoded first.
        list.append(entry(12, OpenSslOracle::toHex(bytes)));
        return DownloadedMaps::writeAll(list);
    };

    // The very map shipped: nothing to write, the board goes on reading the shipped file.
    ASSERT_TRUE(sendMap(shippedBytes));
    EXPECT_FALSE(std::filesystem::exists(downloaded));
    EXPECT_EQ(MapFileReader::pathOf("12"), shipped);

    // Bytes unlike the shipped ones make a file in the writable folder, and from then on pathOf
    // prefers it.
    ASSERT_TRUE(sendMap(otherBytes));
    EXPECT_EQ(readFileBytes(downloaded), otherBytes);
    EXPECT_EQ(MapFileReader::pathOf("12"), downloaded);

    // The shipped map again: the downloaded file is what the board reads, so it takes it.
    ASSERT_TRUE(sendMap(shippedBytes));
    EXPECT_EQ(readFileBytes(downloaded), shippedBytes);
    EXPECT_EQ(readFileBytes(shipped), shippedBytes);
}

TEST_F(DownloadedMapsTest, AListThatIsNotAnArrayHoldsNoMaps)
{
    // The second text is a lone entry outside an array: even that is not taken as a list of one.
    for (const char* text : {"null", "{\"small_level\":12,\"map_data\":\"01000000010000005370031\"}", "\"12\"", "7"}) {
        SCOPED_TRACE(text);
        Json::Value list;
        GameJson::parse(text, list);
        // No write failed, so there is no reason to ask for the list again.
        EXPECT_TRUE(DownloadedMaps::writeAll(list));
        EXPECT_TRUE(std::filesystem::is_empty(folder_->file("maps/")));
    }
}

}  // namespace
