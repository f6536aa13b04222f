/*
 * Owns one SQLite connection from open to destruction and gathers failures in a single flag.
 * noteError sets it, for fixed SQL here and for SqliteStatement, and takeError reads and clears
 * it, so a caller can run several statements and ask once whether one failed.
 */
#include "SqliteDatabase.h"

#include <sqlite3.h>

#include <utility>

namespace gameserver {

std::unique_ptr<SqliteDatabase> SqliteDatabase::open(const std::string& path, Log log)
{
    sqlite3* handle = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    if (sqlite3_open_v2(path.c_str(), &handle, flags, nullptr) != SQLITE_OK) {
        if (log) {
            log("database " + path + ": " + (handle ? sqlite3_errmsg(handle) : "cannot be opened"));
        }
        // SQLite usually hands out a handle even when opening fails; it carries the error message
        // and still has to be closed. Closing a null handle does nothing.
        sqlite3_close(handle);
        return nullptr;
    }
    // Another reader (the sqlite3 tool during a test) may hold the file briefly.
    sqlite3_busy_timeout(handle, 2000);
    return std::unique_ptr<SqliteDatabase>(new SqliteDatabase(handle, std::move(log)));
}

SqliteDatabase::SqliteDatabase(sqlite3* handle, Log log) : handle_(handle), log_(std::move(log)) {}

SqliteDatabase::~SqliteDatabase()
{
    sqlite3_close(handle_);
}

bool SqliteDatabase::executeFixed(const char* sql)
{
    char* message = nullptr;
    if (sqlite3_exec(handle_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        noteError(std::string("exec: ") + (message ? message : "failed"));
        sqlite3_free(message);
        return false;
    }
    return true;
}

void SqliteDatabase::noteError(const std::string& where)
{
    hasError_ = true;
    if (log_) {
        log_("database: " + where + ": " + sqlite3_errmsg(handle_));
    }
}

bool SqliteDatabase::takeError()
{
    const bool had = hasError_;
    hasError_ = false;
    return had;
}

}  // namespace gameserver
