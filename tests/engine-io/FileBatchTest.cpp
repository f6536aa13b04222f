/*
 * Checks that a batch of file writes leaves the files under their own names alone until it is
 * committed, and then replaces them all. Each test writes through a batch into a temporary folder
 * and looks at the contents and at the folder's listing, since a forgotten temporary shows only in
 * the listing. The cases also cover a batch dropped without a commit, a process killed before it
 * and a file that can't be written.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "engine/FileBatch.h"
#include "engine/Log.h"

namespace {

std::vector<std::string> namesIn(const TempFolder& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        names.push_back(entry.path().filename().string());
    }
    // A directory is listed in no set order, so the names are sorted to compare with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(EngineFileBatch, FilesKeepTheirOldContentUntilTheCommitReplacesThemAll)
{
    const struct {
        const char* name;
        bool (engine::FileBatch::*commit)();
    } commits[] = {{"commit", &engine::FileBatch::commit}, {"commitWithoutSync", &engine::FileBatch::commitWithoutSync}};
    // Both ways to commit go through the same checks by a pointer to member: the result in the
    // folder must not depend on the choice.
    for (const auto& kind : commits) {
        SCOPED_TRACE(kind.name);
        const TempFolder folder;
        folder.write("db", "old db");
        folder.write("1", "old map");
        engine::FileBatch batch;
        ASSERT_TRUE(batch.write("new db", folder.file("db")));
        ASSERT_TRUE(batch.write("new map", folder.file("1")));
        ASSERT_TRUE(batch.write("a map more", folder.file("2")));

        EXPECT_EQ(folder.read("db"), "old db");
        EXPECT_EQ(folder.read("1"), "old map");
        EXPECT_FALSE(std::filesystem::exists(folder.file("2")));

        ASSERT_TRUE((batch.*kind.commit)());
        EXPECT_EQ(folder.read("db"), "new db");
        EXPECT_EQ(folder.read("1"), "new map");
        EXPECT_EQ(folder.read("2"), "a map more");
        EXPECT_EQ(namesIn(folder), (std::vector<std::string>{"1", "2", "db"})) << "no temporary is left";
    }
}

TEST(EngineFileBatch, DroppedUncommittedItChangesNoFileAndLeavesNoTemporary)
{
    const TempFolder folder;
    folder.write("db", "old db");
    {
        engine::FileBatch batch;
        ASSERT_TRUE(batch.write("new db", folder.file("db")));
        ASSERT_TRUE(batch.write("new map", folder.file("1")));
    }
    // The batch has gone out of scope here, so its destructor has already cleaned up both
    // temporaries.
    EXPECT_EQ(folder.read("db"), "old db");
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{"db"});
}

// A start killed between writing and committing: no destructor runs, the
// temporary stays behind, and the file keeps its old content whole.
TEST(EngineFileBatch, AProcessKilledBeforeTheCommitLeavesTheOldFileAndTheNextBatchWritesOverIt)
{
    const TempFolder folder;
    folder.write("12", "old map");
    const pid_t child = fork();
    // The child must not get past this block, or it would go on as a second test run. SIGKILL
    // can't be caught, so it ends right there.
    if (child == 0) {
        engine::FileBatch batch;
        batch.write(std::string(64 * 1024, 'n'), folder.file("12"));
        raise(SIGKILL);
    }
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Proves that the child died from a signal and did not exit in the normal way, which could
    // have run destructors.
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(folder.read("12"), "old map");

    engine::FileBatch batch;
    ASSERT_TRUE(batch.write("new map", folder.file("12")));
    ASSERT_TRUE(batch.commit());
    EXPECT_EQ(folder.read("12"), "new map");
    // The dead child's temporary is gone as well, so a later batch for the same file clears up
    // after a killed one.
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{"12"});
}

TEST(EngineFileBatch, AFileThatCannotBeWrittenIsLeftOutAndTheRestAreCommitted)
{
    const TempFolder folder;
    engine::LogCapture log;
    engine::FileBatch batch;
    ASSERT_TRUE(batch.write("first", folder.file("1")));
    // The failure is told by the return value and the log; the batch stays usable and keeps what
    // it already holds.
    EXPECT_FALSE(batch.write("lost", folder.file("no/such/folder/2")));
    ASSERT_TRUE(batch.write("third", folder.file("3")));

    EXPECT_TRUE(log.contains("writeDataToFile: cannot create")) << log.text();
    ASSERT_TRUE(batch.commit());
    EXPECT_EQ(namesIn(folder), (std::vector<std::string>{"1", "3"}));
    EXPECT_EQ(folder.read("3"), "third");
    EXPECT_TRUE(batch.commit()) << "a committed batch is empty";
}

}  // namespace
