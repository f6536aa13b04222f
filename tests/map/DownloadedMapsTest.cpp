#include "MapWorld.h"

#include <filesystem>

#include "foundation/GameJson.h"
#include "map/DownloadedMaps.h"

namespace {

class DownloadedMapsTest : public MapWorld {};

Json::Value entry(const Json::Value& level, const Json::Value& hex)
{
    Json::Value value(Json::objectValue);
    value["small_level"] = level;
    value["map_data"] = hex;
    return value;
}

TEST_F(DownloadedMapsTest, AnEntryIsWrittenOnlyUnderTheDecimalOfAnIntegerLevel)
{
    const std::string good = "010000000100000053703" "1";
    const struct {
        const char* name;
        Json::Value entry;
        bool written;
    } cases[] = {
        {"an integer level", entry(12, good), true},
        {"the level as text", entry("12", good), false},
        {"a path as the level", entry("../12", good), false},
        {"a fractional level", entry(12.5, good), false},
        {"level 0", entry(0, good), false},
        {"map data that is a number", entry(12, 1234), false},
        {"map data with a non-hex digit", entry(12, "0100000001000000537g31"), false},
        {"map data of odd length", entry(12, good + "0"), false},
        {"no object", Json::Value(12), false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        Json::Value list(Json::arrayValue);
        list.append(test.entry);
        EXPECT_EQ(DownloadedMaps::writeAll(list), test.written);
        EXPECT_EQ(std::filesystem::exists(folder_->file("maps/12")), test.written);
        EXPECT_EQ(std::filesystem::directory_iterator(folder_->file("maps/")) == std::filesystem::directory_iterator(),
                  !test.written);
        std::filesystem::remove(folder_->file("maps/12"));
    }
}

TEST_F(DownloadedMapsTest, AListThatIsNotAnArrayHoldsNoMaps)
{
    for (const char* text : {"null", "{\"small_level\":12,\"map_data\":\"01000000010000005370031\"}", "\"12\"", "7"}) {
        SCOPED_TRACE(text);
        Json::Value list;
        GameJson::parse(text, list);
        EXPECT_TRUE(DownloadedMaps::writeAll(list));
        EXPECT_TRUE(std::filesystem::is_empty(folder_->file("maps/")));
    }
}

}  // namespace
