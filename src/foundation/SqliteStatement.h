#pragma once

#include <cstdint>
#include <string>

struct sqlite3_stmt;
class SqliteDatabase;

// One prepared statement, finalized when it goes. Values are bound by
// position (first is 1), never written into the SQL text. Every failure is
// also noted on the database.
class SqliteStatement {
public:
    // An invalid statement (closed database, bad SQL) binds and steps to
    // nothing; isValid tells. `sql` outlives the statement (a literal): the
    // failure log names it.
    SqliteStatement(const SqliteDatabase& database, const char* sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    bool isValid() const { return statement_ != nullptr; }

    void bindInt(int index, int value);
    void bindInt64(int index, std::int64_t value);
    void bindText(int index, const std::string& text);
    // The bytes of `bytes`, as a blob.
    void bindBlob(int index, const std::string& bytes);

    // True while a row is ready to read; false when done or failed.
    bool step();
    // Steps to the end; true when the statement completed.
    bool run();
    // Ready to be bound and run again, as a statement prepared anew would
    // be, without preparing it again. A failure stays noted.
    void reset();
    bool hasFailed() const { return hasFailed_; }

    int columnInt(int column) const;
    std::int64_t columnInt64(int column) const;
    std::string columnText(int column) const;
    std::string columnBlob(int column) const;

private:
    // Records a failure of `step` ("bind", "step") of this statement.
    void fail(const char* step);

    const SqliteDatabase& database_;
    const char* sql_;
    sqlite3_stmt* statement_ = nullptr;
    bool hasFailed_ = false;
};
