// The SQLite wrapper on its own, as the game server uses it: checked against
// a second connection through the SQLite C API.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "TempFolder.h"
#include "foundation/SqliteDatabase.h"
#include "foundation/SqliteStatement.h"
#include "foundation/SqliteTransaction.h"

namespace {

// Each test gets a new database file with an empty counts table, and failures_ gathers the lines
// the wrapper logs.
class SqliteWrapper : public ::testing::Test {
protected:
    void SetUp() override
    {
        path_ = folder_.file("state.sqlite");
        ASSERT_EQ(database_.open(path_, SqliteDatabase::OpenMode::ReadWriteCreate), SQLITE_OK);
        database_.setFailureLog([this](const std::string& line) { failures_.push_back(line); });
        ASSERT_TRUE(database_.exec("CREATE TABLE counts (name TEXT PRIMARY KEY, amount INTEGER)"));
    }
    // The log handler writes to failures_, which is declared after database_ and so destroyed
    // before it. Closing here happens while both are alive.
    void TearDown() override { database_.close(); }

    // A second connection, as another program has it.
    sqlite3* otherConnection() const
    {
        // The caller closes this connection.
        sqlite3* other = nullptr;
        sqlite3_open(path_.c_str(), &other);
        return other;
    }

    TempFolder folder_{"sqlite"};
    std::string path_;
    SqliteDatabase database_;
    std::vector<std::string> failures_;
};

// Returns -1 for a name without a row, which works as a marker because the tests store only
// positive amounts.
std::int64_t amountSeenBy(sqlite3* other, const char* name)
{
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(other, "SELECT amount FROM counts WHERE name = ?", -1, &select, nullptr);
    sqlite3_bind_text(select, 1, name, -1, SQLITE_STATIC);
    const std::int64_t amount = sqlite3_step(select) == SQLITE_ROW ? sqlite3_column_int64(select, 0) : -1;
    sqlite3_finalize(select);
    return amount;
}

}  // namespace

TEST_F(SqliteWrapper, IntegersBeyondThirtyTwoBitsGoInAndComeOutWhole)
{
    // The low 32 bits of this number are just 7, so a cut anywhere on the way would show up as 7.
    const std::int64_t large = (std::int64_t{1} << 40) + 7;
    SqliteStatement insert(database_, "INSERT INTO counts (name, amount) VALUES (?, ?)");
    insert.bindText(1, "gold");
    insert.bindInt64(2, large);
    ASSERT_TRUE(insert.run());

    SqliteStatement select(database_, "SELECT amount FROM counts WHERE name = ?");
    select.bindText(1, "gold");
    ASSERT_TRUE(select.step());
    EXPECT_EQ(select.columnInt64(0), large);
    sqlite3* other = otherConnection();
    EXPECT_EQ(amountSeenBy(other, "gold"), large);
    sqlite3_close(other);
}

TEST_F(SqliteWrapper, EveryFailureIsNotedOnceUntilTakenAndLoggedWithItsStatement)
{
    EXPECT_FALSE(database_.takeFailure());
    // The table does not exist, so preparing fails. The step after it returns false too but must
    // not add a second log line.
    SqliteStatement broken(database_, "SELECT amount FROM no_such_table");
    EXPECT_FALSE(broken.step());
    // This one prepares well and fails only when run, at the second 'a', because name is the
    // primary key.
    SqliteStatement duplicate(database_, "INSERT INTO counts (name, amount) VALUES ('a', 1), ('a', 2)");
    EXPECT_FALSE(duplicate.run());

    EXPECT_TRUE(database_.takeFailure());
    EXPECT_FALSE(database_.takeFailure()) << "taken once";
    ASSERT_EQ(failures_.size(), 2u);
    EXPECT_EQ(failures_[0], "database: prepare SELECT amount FROM no_such_table: no such table: no_such_table");
    // rfind from position 0 checks how the line starts, leaving SQLite's own wording of the
    // constraint open.
    EXPECT_EQ(failures_[1].rfind("database: step INSERT INTO counts", 0), 0u) << failures_[1];
}

TEST_F(SqliteWrapper, ATransactionThatLocksAtItsStartWaitsForAnotherWriterAndRollsBackUncommitted)
{
    // The wait of up to 3000 ms is far longer than the 300 ms the other writer holds its lock.
    database_.setBusyTimeout(3000);
    sqlite3* other = otherConnection();
    // BEGIN IMMEDIATE takes the write lock before the thread starts, so the transaction below is
    // sure to find it taken.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; INSERT INTO counts VALUES ('other', 1)", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    std::thread writer([other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    });
    {
        // The block ends without a commit, so the destructor has to roll back. The insert is
        // declared later and therefore goes first.
        SqliteTransaction transaction(database_, SqliteTransaction::Lock::AtStart);
        EXPECT_TRUE(transaction.hasBegun()) << "the lock was waited for";
        SqliteStatement insert(database_, "INSERT INTO counts (name, amount) VALUES ('mine', 2)");
        EXPECT_TRUE(insert.run());
    }
    // Joined before the reads, so that only one thread at a time uses the other connection.
    writer.join();

    EXPECT_EQ(amountSeenBy(other, "other"), 1);
    EXPECT_EQ(amountSeenBy(other, "mine"), -1) << "rolled back when it went uncommitted";
    EXPECT_FALSE(database_.takeFailure());
    sqlite3_close(other);
}
