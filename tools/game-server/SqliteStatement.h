#pragma once

#include <cstdint>
#include <string>

struct sqlite3_stmt;

namespace gameserver {

class SqliteDatabase;

// One prepared statement with its values bound by position (from 1), never
// spliced into the SQL text. Failures are noted on the database.
class SqliteStatement {
public:
    SqliteStatement(SqliteDatabase& database, const char* sql);
    ~SqliteStatement();

    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    SqliteStatement& bind(int index, std::int64_t value);
    SqliteStatement& bind(int index, const std::string& value);

    // Steps once: true while a row is available.
    bool nextRow();
    // Runs a statement without rows to its end; false on failure.
    bool run();

    std::int64_t integer(int column) const;
    std::string text(int column) const;

private:
    SqliteDatabase& database_;
    sqlite3_stmt* statement_ = nullptr;
    const char* sql_;
    bool failed_ = false;
};

}  // namespace gameserver
