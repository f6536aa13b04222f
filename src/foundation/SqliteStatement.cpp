/*
 * Prepares one SQL statement, binds values to it, steps through its rows and reads their columns.
 * Each failure goes through fail, which marks the statement and passes the step's name and the SQL
 * to the database. The mark is never cleared, so callers can bind several values unchecked and
 * look at the result of run or step alone.
 */
#include "foundation/SqliteStatement.h"

#include <sqlite3.h>

#include "foundation/SqliteDatabase.h"

SqliteStatement::SqliteStatement(const SqliteDatabase& database, const char* sql) : database_(database), sql_(sql)
{
    if (database.handle() == nullptr ||
        sqlite3_prepare_v2(database.handle(), sql, -1, &statement_, nullptr) != SQLITE_OK) {
        // On a closed database the pointer is still null, and finalizing null does nothing.
        sqlite3_finalize(statement_);
        statement_ = nullptr;
        fail("prepare");
    }
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(statement_);
}

void SqliteStatement::fail(const char* step)
{
    hasFailed_ = true;
    database_.noteFailure(std::string(step) + " " + sql_);
}

void SqliteStatement::bindInt(int index, int value)
{
    if (statement_ != nullptr && sqlite3_bind_int(statement_, index, value) != SQLITE_OK) {
        fail("bind");
    }
}

void SqliteStatement::bindInt64(int index, std::int64_t value)
{
    if (statement_ != nullptr && sqlite3_bind_int64(statement_, index, value) != SQLITE_OK) {
        fail("bind");
    }
}

void SqliteStatement::bindText(int index, const std::string& text)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's string may go before the step.
    // The explicit size keeps zero bytes inside the text.
    if (statement_ != nullptr &&
        sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8) !=
            SQLITE_OK) {
        fail("bind");
    }
}

void SqliteStatement::bindBlob(int index, const std::string& bytes)
{
    if (statement_ != nullptr &&
        sqlite3_bind_blob64(statement_, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT) != SQLITE_OK) {
        fail("bind");
    }
}

bool SqliteStatement::step()
{
    // After a failed bind the statement must not run, or it would use NULL where the value
    // belongs.
    if (statement_ == nullptr || hasFailed_) {
        return false;
    }
    const int result = sqlite3_step(statement_);
    if (result == SQLITE_ROW) {
        return true;
    }
    if (result != SQLITE_DONE) {
        fail("step");
    }
    return false;
}

void SqliteStatement::reset()
{
    // sqlite3_reset keeps the old bindings, so they are cleared separately; otherwise a value not
    // bound again would carry over into the next run.
    if (statement_ != nullptr) {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
}

bool SqliteStatement::run()
{
    // Rows are stepped over unread, and step returns false both at the end and on failure, so the
    // mark decides the result.
    while (step()) {
    }
    return !hasFailed_;
}

int SqliteStatement::columnInt(int column) const
{
    return statement_ != nullptr ? sqlite3_column_int(statement_, column) : 0;
}

std::int64_t SqliteStatement::columnInt64(int column) const
{
    return statement_ != nullptr ? sqlite3_column_int64(statement_, column) : 0;
}

std::string SqliteStatement::columnText(int column) const
{
    if (statement_ == nullptr) {
        return "";
    }
    const unsigned char* text = sqlite3_column_text(statement_, column);
    // The length is asked for after the text, because fetching the text can convert the value and
    // change its byte count.
    const int length = sqlite3_column_bytes(statement_, column);
    return text != nullptr ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(length)) : "";
}

std::string SqliteStatement::columnBlob(int column) const
{
    if (statement_ == nullptr) {
        return "";
    }
    // SQLite returns null for a zero-length blob as well as for NULL, so both read as "".
    const void* bytes = sqlite3_column_blob(statement_, column);
    const int length = sqlite3_column_bytes(statement_, column);
    return bytes != nullptr ? std::string(static_cast<const char*>(bytes), static_cast<size_t>(length)) : "";
}
