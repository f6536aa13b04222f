/*
 * Checks how ShippedData::install brings the shipped database into the writable folder. SetUp
 * builds both folders afresh for each test; a test then alters one side where it needs to, calls
 * install and looks at the result, the files on disk or the captured log. The result is 1 after a
 * copy, 0 when the file in place is kept and -1 when no copy could be made.
 */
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
        // The trailing slash matters: file names are simply appended to these strings.
        assets = folder_.file("assets/");
        writable = folder_.file("writable/");
        fs::create_directories(assets + "maps");
        fs::create_directories(writable);
        // The length is given because the text ends in a zero byte; a plain conversion would stop
        // after 15 bytes.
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
    // No temporary file may stay beside the finished copy.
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

// An SQLite file of the given pages of 4096 bytes, as its header counts them.
std::string sqliteFileOf(unsigned pages, char filler)
{
    std::string file(4096 * pages, filler);
    file.replace(0, 16, std::string("SQLite format 3\0", 16));
    file[16] = 0x10;  // page size 4096, big-endian
    file[17] = 0x00;
    // The count is written as one byte behind three zeros, so it must be below 256: 2 pages give
    // 00 00 00 02 and a file of 8192 bytes.
    file.replace(28, 4, std::string("\0\0\0", 3) + static_cast<char>(pages));  // the page count, big-endian
    return file;
}

TEST_F(HostShippedData, ACopyCutShortByACrashIsCopiedAgainAndAWholeFileStays)
{
    write(assets + "db", sqliteFileOf(2, 's'));
    const std::string shipped = read(assets + "db");
    // A cut copy shows in its size: the shipped header counts 2 pages, but 4096 bytes hold only
    // one. The player's 3 pages fill their 12288 bytes, so that file stays, and so does text that
    // has no SQLite header at all.
    const struct {
        const char* what;
        std::string left;
        bool isCopiedAgain;
    } cases[] = {
        {"empty", "", true},
        {"its first page", shipped.substr(0, 4096), true},
        {"part of its header", shipped.substr(0, 50), true},
        {"a whole database of the player's own", sqliteFileOf(3, 'p'), false},
        {"a file that is no database", "the player's own", false},
    };
    for (const auto& left : cases) {
        SCOPED_TRACE(left.what);
        write(writable + "db", left.left);
        EXPECT_EQ(ShippedData::install(assets, writable), left.isCopiedAgain ? 1 : 0);
        EXPECT_EQ(read(writable + "db"), left.isCopiedAgain ? shipped : left.left);
    }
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
    // One byte over the limit, 16777217, is enough. resize_file grows the file without the test
    // having to write that much data.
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
    // This folder is never created, so there is nowhere to write.
    EXPECT_EQ(ShippedData::install(assets, folder_.file("missing/")), -1);
    EXPECT_TRUE(log.contains("ShippedData: cannot copy")) << log.text();
}
