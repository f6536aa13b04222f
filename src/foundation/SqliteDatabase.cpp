/*
 * Owns one SQLite handle, runs scripts on it and keeps a flag that any failure noted on the
 * connection sets. A failed open is reported by its return code alone and does not set the flag.
 */
#include "foundation/SqliteDatabase.h"

#include <sqlite3.h>

SqliteDatabase::~SqliteDatabase()
{
    close();
}

int SqliteDatabase::open(const std::string& path, OpenMode mode)
{
    // The old connection goes first, so reopening leaks no handle, and a failed open leaves the
    // object closed even if it was open before.
    close();
    int flags = SQLITE_OPEN_READONLY;
    if (mode == OpenMode::ReadWrite) {
        flags = SQLITE_OPEN_READWRITE;
    } else if (mode == OpenMode::ReadWriteCreate) {
        flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    }
    sqlite3* handle = nullptr;
    const int result = sqlite3_open_v2(path.c_str(), &handle, flags, nullptr);
    if (result != SQLITE_OK) {
        // SQLite hands back a handle even when opening fails; it must still be closed.
        sqlite3_close_v2(handle);
        return result;
    }
    handle_ = handle;
    return SQLITE_OK;
}

void SqliteDatabase::close()
{
    if (handle_ != nullptr) {
        sqlite3_close_v2(handle_);
        handle_ = nullptr;
    }
}

void SqliteDatabase::setBusyTimeout(int milliseconds)
{
    if (handle_ != nullptr) {
        sqlite3_busy_timeout(handle_, milliseconds);
    }
}

bool SqliteDatabase::exec(const char* script)
{
    // The null test comes first, so a script on a closed connection fails and is noted without
    // reaching SQLite.
    if (handle_ == nullptr || sqlite3_exec(handle_, script, nullptr, nullptr, nullptr) != SQLITE_OK) {
        noteFailure(std::string("exec ") + script);
        return false;
    }
    return true;
}

std::string SqliteDatabase::errorMessage() const
{
    return handle_ != nullptr ? sqlite3_errmsg(handle_) : "database not open";
}

void SqliteDatabase::noteFailure(const std::string& what) const
{
    // The flag is set with or without a log, so takeFailure works either way.
    hasFailed_ = true;
    if (failureLog_) {
        failureLog_("database: " + what + ": " + errorMessage());
    }
}

bool SqliteDatabase::takeFailure()
{
    // Reading also clears the flag, so each call covers only the failures since the one before.
    const bool hadFailed = hasFailed_;
    hasFailed_ = false;
    return hadFailed;
}
