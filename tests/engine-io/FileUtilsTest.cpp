/*
 * Checks how files are found, read, written and removed through the one shared FileUtils. The
 * fixture points it at two fresh folders, one for shipped resources and one writable, and each
 * test lays out the files it needs there. A name is looked up along the search paths in order and
 * then as it stands; what is found in the resource tree is remembered, while the writable folder
 * is asked each time. Failures come back as false or an empty result, often with a log line, which
 * the tests capture.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Plist.h"

using engine::FileUtils;

namespace {

// A resource tree and a writable folder of its own; the singleton's settings
// are put back afterwards.
class EngineFileUtils : public ::testing::Test {
protected:
    void SetUp() override
    {
        files->setResourceRoot(resources.path());
        files->setWritablePath(writable.path());
        // With no search paths a name is looked up only as it stands, until a test sets its own.
        files->setSearchPaths({});
    }
    // The temporary folders are members and so still exist here; the singleton stops pointing at
    // them before they are deleted.
    void TearDown() override
    {
        files->setResourceRoot(savedRoot);
        files->setWritablePath(savedWritable);
        files->setSearchPaths(savedSearchPaths);
    }

    // The order of these members matters: `files` comes first because the saved settings are read
    // through it, and all of them are read before SetUp() changes anything.
    FileUtils* const files = FileUtils::getInstance();
    const std::string savedRoot = files->getResourceRoot();
    const std::string savedWritable = files->getWritablePath();
    const std::vector<std::string> savedSearchPaths = files->getSearchPaths();
    const TempFolder resources;
    const TempFolder writable;
};

}  // namespace

TEST_F(EngineFileUtils, FoldersAlwaysEndInASeparator)
{
    files->setWritablePath("/some/where");
    // One folder comes with its separator and one without: the missing one is added and the
    // present one is not doubled.
    files->setSearchPaths({"iphone-hd", "soundMp3/"});
    files->addSearchPath("maps");

    EXPECT_EQ(files->getWritablePath(), "/some/where/");
    EXPECT_EQ(files->getSearchPaths(), (std::vector<std::string>{"iphone-hd/", "soundMp3/", "maps/"}));
}

TEST_F(EngineFileUtils, SearchPathsAreTriedInOrderThenThePlainName)
{
    resources.write("iphone-hd/both.png", "hd");
    resources.write("main/both.png", "main");
    resources.write("main/only-main.png", "main");
    resources.write("plain.png", "plain");
    writable.write("maps/7", "downloaded");
    resources.write("maps/7", "shipped");
    // Absolute folders and folders relative to the resource root may stand in the same list.
    files->setSearchPaths({writable.path(), "iphone-hd/", "main/"});

    const struct {
        std::string name;
        std::string expectedPath;
    } cases[] = {
        {"both.png", resources.file("iphone-hd/both.png")},
        {"only-main.png", resources.file("main/only-main.png")},
        {"plain.png", resources.file("plain.png")},
        // The writable folder comes first: a downloaded map hides the shipped one.
        {"maps/7", writable.file("maps/7")},
        {writable.file("maps/7"), writable.file("maps/7")},
    };
    // both.png lies in two folders and the earlier path wins, plain.png lies in none of them and
    // is found at the root, and an absolute name is found as it is.
    for (const auto& lookup : cases) {
        EXPECT_EQ(files->fullPathForFilename(lookup.name), lookup.expectedPath) << lookup.name;
        EXPECT_TRUE(files->isFileExist(lookup.name)) << lookup.name;
    }
}

TEST_F(EngineFileUtils, AddedSearchPathComesLast)
{
    resources.write("gift/a.png", "gift");
    resources.write("level/enter/a.png", "enter");
    files->setSearchPaths({"gift/"});
    files->addSearchPath("level/enter/");
    EXPECT_EQ(files->fullPathForFilename("a.png"), resources.file("gift/a.png"));

    // The same two folders in the other order give the other file, so the result follows the order
    // of the paths and not their names.
    files->setSearchPaths({"level/enter/"});
    files->addSearchPath("gift/");
    EXPECT_EQ(files->fullPathForFilename("a.png"), resources.file("level/enter/a.png"));
}

TEST_F(EngineFileUtils, TheWritableFolderIsAskedAtEveryLookupTheResourceTreeOncePerRoot)
{
    resources.write("iphone-hd/ball.png", "shipped");
    files->setSearchPaths({writable.path(), "iphone-hd/"});
    // This miss has to come first: the later lookup shows that it was not remembered.
    EXPECT_EQ(files->fullPathForFilename("maps/7"), "");
    EXPECT_EQ(files->fullPathForFilename("ball.png"), resources.file("iphone-hd/ball.png"));

    // A map downloaded after a miss is found, and one removed is gone.
    writable.write("maps/7", "downloaded");
    EXPECT_EQ(files->fullPathForFilename("maps/7"), writable.file("maps/7"));
    EXPECT_TRUE(files->removeFile(writable.file("maps/7")));
    EXPECT_FALSE(files->isFileExist("maps/7"));

    // The resource tree is taken as it was first seen until the root is set again.
    std::filesystem::remove(resources.file("iphone-hd/ball.png"));
    resources.write("iphone-hd/new.png", "added");
    // The file has gone from the disk, but the lookup still answers from what it saw under this
    // root.
    EXPECT_EQ(files->fullPathForFilename("ball.png"), resources.file("iphone-hd/ball.png"));
    // Setting the same root again is enough to make the tree be read afresh; the path doesn't have
    // to differ.
    files->setResourceRoot(resources.path());
    EXPECT_FALSE(files->isFileExist("ball.png"));
    EXPECT_EQ(files->fullPathForFilename("new.png"), resources.file("iphone-hd/new.png"));
}

TEST_F(EngineFileUtils, MissingFileIsAnEmptyPathWithOneLogLine)
{
    // The search path names this as a folder while it is a plain file. Looking below it must count
    // as a miss and not as an error.
    resources.write("iphone-hd", "a file, not a folder");
    files->setSearchPaths({"iphone-hd/"});
    engine::LogCapture log;

    EXPECT_EQ(files->fullPathForFilename("nothing.png"), "");
    EXPECT_FALSE(files->isFileExist("nothing.png"));
    EXPECT_FALSE(files->isFileExist(""));
    EXPECT_EQ(files->getStringFromFile("nothing.png"), "");
    EXPECT_TRUE(files->getDataFromFile("nothing.png").empty());
    // A folder is not a file.
    EXPECT_FALSE(files->isFileExist(resources.path()));
    // Four calls ask for the missing name, but it is logged once. The empty name and the folder
    // add no line.
    EXPECT_EQ(log.text(), "fullPathForFilename: no file found for \"nothing.png\"\n");
}

TEST_F(EngineFileUtils, ReadsWholeFilesAsTextAndBytes)
{
    // The length is passed because the first byte is zero and would end a plain C string at once.
    // The literal is split because the e of "end" would otherwise be read as part of the hex
    // escape.
    const std::string binary("\x00\x01\xff\n\r\x7f""end", 8);
    resources.write("data.bin", binary);

    EXPECT_EQ(files->getStringFromFile("data.bin"), binary);
    EXPECT_EQ(files->getDataFromFile("data.bin"), std::vector<unsigned char>(binary.begin(), binary.end()));
}

TEST_F(EngineFileUtils, AFileLargerThanItsReaderTakesIsRefusedBeforeItIsRead)
{
    // Sparse files: a size past the limit costs no disk, and reading one
    // whole would cost its size in memory.
    const struct {
        const char* name;
        std::uintmax_t size;
        std::size_t limit;
        bool isRead;
    } cases[] = {
        {"at the limit", 10, 10, true},
        {"a byte past the limit", 11, 10, false},
        {"an empty file", 0, 0, true},
        {"past the largest file of any reader", FileUtils::kLargestFileBytes + 1, FileUtils::kLargestFileBytes, false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        resources.write("big", "");
        // Growing an empty file this way adds zeros without writing them, so even the largest case
        // is made quickly.
        std::filesystem::resize_file(resources.path() + "big", test.size);
        engine::LogCapture log;
        // Starts with text in it, so the size check below also shows that a refused read clears
        // the caller's string.
        std::string contents = "left over";
        // The limit itself is allowed: 10 bytes pass a limit of 10 and 11 do not.
        EXPECT_EQ(files->readFile("big", test.limit, contents), test.isRead);
        EXPECT_EQ(contents.size(), test.isRead ? test.size : 0u);
        EXPECT_EQ(log.contains("more than the " + std::to_string(test.limit) + " this file may hold; not read"),
                  !test.isRead)
            << log.text();
    }
    // The last case leaves a file one byte past the largest size, so the readers that take no
    // limit are shown to refuse it too.
    EXPECT_EQ(files->getStringFromFile("big"), "");
    EXPECT_TRUE(files->getDataFromFile("big").empty());
}

TEST_F(EngineFileUtils, APropertyListLargerThanAnyIsRefusedUnread)
{
    // The filler alone is as long as the limit, so the markup around it takes the file past it.
    // The list is well formed, so the empty map comes from its size.
    resources.write("Config.plist", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                                    "<key>kept</key><string>" +
                                        std::string(engine::Plist::kMaxFileBytes, 'a') + "</string></dict></plist>\n");
    engine::LogCapture log;
    EXPECT_TRUE(files->getValueMapFromFile("Config.plist").empty());
    // 4194304 is 4 MiB, 4 * 1024 * 1024.
    EXPECT_TRUE(log.contains("more than the 4194304 this file may hold; not read")) << log.text();
}

TEST_F(EngineFileUtils, WriteReplacesTheFileAndLeavesNoTemporary)
{
    const std::string path = writable.file("usr");
    ASSERT_TRUE(files->writeDataToFile(std::string(100000, 'a'), path));
    // The second text is much shorter on purpose: a file written over in place without being cut
    // would keep the tail of the first.
    ASSERT_TRUE(files->writeDataToFile("short", path));

    EXPECT_EQ(writable.read("usr"), "short");
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(writable.path())) {
        names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names, std::vector<std::string>{"usr"});
}

TEST_F(EngineFileUtils, WriteIntoAMissingFolderFailsWithALogLine)
{
    engine::LogCapture log;
    // Missing parent folders are not created on the way; the caller has to make them first.
    EXPECT_FALSE(files->writeDataToFile("x", writable.file("no/such/folder/file")));
    EXPECT_TRUE(log.contains("writeDataToFile: cannot create")) << log.text();
}

TEST_F(EngineFileUtils, CreateDirectoryMakesTheFolderAndAcceptsAnExistingOne)
{
    const std::string maps = writable.file("maps/");
    EXPECT_FALSE(files->isDirectoryExist(maps));
    EXPECT_TRUE(files->createDirectory(maps));
    EXPECT_TRUE(files->createDirectory(maps));
    EXPECT_TRUE(files->isDirectoryExist(maps));

    writable.write("plainfile", "x");
    // Only an existing folder counts as success. A plain file of that name doesn't.
    EXPECT_FALSE(files->createDirectory(writable.file("plainfile")));
}

TEST_F(EngineFileUtils, RemoveFileReportsWhetherAFileWent)
{
    writable.write("HttpConfirmData", "queue");
    EXPECT_TRUE(files->removeFile(writable.file("HttpConfirmData")));
    // The same call now finds nothing to remove, so false also covers a file that was never there.
    EXPECT_FALSE(files->removeFile(writable.file("HttpConfirmData")));
    EXPECT_FALSE(files->isFileExist(writable.file("HttpConfirmData")));
}
