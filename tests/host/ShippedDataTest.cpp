#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "ShippedData.h"
#include "TempFolder.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace fs = std::filesystem;

namespace {

// A resource tree with a database and two maps, and an empty writable folder.
class HostShippedData : public ::testing::Test {
protected:
    void SetUp() override
    {
        assets = folder_.file("assets/");
        writable = folder_.file("writable/");
        fs::create_directories(assets + "maps");
        fs::create_directories(writable);
        write(assets + "db", std::string("SQLite format 3\0", 16));
        write(assets + "maps/1", "map one");
        write(assets + "maps/25", "map twenty-five");
    }

    static void write(const std::string& path, const std::string& content)
    {
        std::ofstream(path, std::ios::binary) << content;
    }
    static std::string read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    TempFolder folder_{"shipped"};
    std::string assets;
    std::string writable;
};

}  // namespace

TEST_F(HostShippedData, AFirstStartCopiesTheDatabaseButNoMap)
{
    EXPECT_EQ(ShippedData::install(assets, writable), 1);
    EXPECT_EQ(read(writable + "db"), read(assets + "db"));
    EXPECT_FALSE(fs::exists(writable + "db.tmp"));
    EXPECT_FALSE(fs::exists(writable + "maps")) << "the board reads the shipped maps where they lie";
}

TEST_F(HostShippedData, ADatabaseAlreadyInTheWritableFolderIsNeverReplaced)
{
    write(writable + "db", "the player's own");
    EXPECT_EQ(ShippedData::install(assets, writable), 0);
    EXPECT_EQ(read(writable + "db"), "the player's own");

    fs::remove(writable + "db");
    EXPECT_EQ(ShippedData::install(assets, writable), 1);
    EXPECT_EQ(read(writable + "db"), read(assets + "db"));
}

TEST_F(HostShippedData, AnEmptyDatabaseLeftByACrashIsCopiedAgain)
{
    write(writable + "db", "");
    EXPECT_EQ(ShippedData::install(assets, writable), 1);
    EXPECT_EQ(read(writable + "db"), read(assets + "db"));
}

TEST_F(HostShippedData, AResourceTreeWithoutADatabaseIsReported)
{
    fs::remove(assets + "db");
    engine::LogCapture log;
    EXPECT_EQ(ShippedData::install(assets, writable), -1);
    EXPECT_TRUE(log.contains("has no level database \"db\"")) << log.text();
}

TEST_F(HostShippedData, ADatabaseLargerThanAnyFileIsRefusedUnread)
{
    fs::resize_file(assets + "db", engine::FileUtils::kLargestFileBytes + 1);
    engine::LogCapture log;
    EXPECT_EQ(ShippedData::install(assets, writable), -1);
    EXPECT_FALSE(fs::exists(writable + "db"));
    EXPECT_TRUE(log.contains("more than the 16777216 this file may hold; not read")) << log.text();
    EXPECT_TRUE(log.contains("ShippedData: cannot copy " + assets + "db")) << log.text();
}

TEST_F(HostShippedData, AWritableFolderThatCannotTakeTheCopyIsReported)
{
    engine::LogCapture log;
    EXPECT_EQ(ShippedData::install(assets, folder_.file("missing/")), -1);
    EXPECT_TRUE(log.contains("ShippedData: cannot copy")) << log.text();
}
