/*
 * Carries one SQL statement through prepare, bind, step and finalize. If preparing fails, the
 * statement stays null, later binds do nothing and nextRow and run return false, with the error
 * already noted on the database. Values are bound before the first step, and columns are read only
 * after nextRow has returned true.
 */
#include "SqliteStatement.h"

#include "SqliteDatabase.h"

#include <sqlite3.h>

namespace gameserver {

// Only the pointer to the text is kept, for error messages, so the text must outlive the
// statement.
SqliteStatement::SqliteStatement(SqliteDatabase& database, const char* sql) : database_(database), sql_(sql)
{
    if (sqlite3_prepare_v2(database_.handle(), sql, -1, &statement_, nullptr) != SQLITE_OK) {
        database_.noteError(std::string("prepare ") + sql_);
        statement_ = nullptr;
    }
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(statement_);
}

SqliteStatement& SqliteStatement::bind(int index, std::int64_t value)
{
    if (statement_ && sqlite3_bind_int64(statement_, index, value) != SQLITE_OK) {
        database_.noteError(std::string("bind ") + sql_);
    }
    return *this;
}

SqliteStatement& SqliteStatement::bind(int index, const std::string& value)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so a temporary string may be passed.
    if (statement_ &&
        sqlite3_bind_text(statement_, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT) !=
            SQLITE_OK) {
        database_.noteError(std::string("bind ") + sql_);
    }
    return *this;
}

bool SqliteStatement::nextRow()
{
    if (!statement_) {
        return false;
    }
    const int result = sqlite3_step(statement_);
    if (result == SQLITE_ROW) {
        return true;
    }
    if (result != SQLITE_DONE) {
        failed_ = true;
        database_.noteError(std::string("step ") + sql_);
    }
    return false;
}

bool SqliteStatement::run()
{
    if (!statement_) {
        return false;
    }
    while (nextRow()) {
    }
    return !failed_;
}

std::int64_t SqliteStatement::integer(int column) const
{
    return sqlite3_column_int64(statement_, column);
}

std::string SqliteStatement::text(int column) const
{
    // The text is fetched before its byte count because fetching may convert the value. NULL
    // becomes an empty string.
    const auto* value = sqlite3_column_text(statement_, column);
    return value ? std::string(reinterpret_cast<const char*>(value),
                               static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)))
                 : std::string();
}

}  // namespace gameserver
