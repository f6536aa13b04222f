#pragma once

#include <string>

struct sqlite3;

// One SQLite connection, closed when it goes. Fixed scripts run through exec;
// anything that carries data goes through a SqliteStatement with bound values.
class SqliteDatabase {
public:
    enum class OpenMode {
        ReadOnly,         // never creates the file
        ReadWrite,        // the file must exist
        ReadWriteCreate,  // creates a missing file
    };

    SqliteDatabase() = default;
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // Returns SQLITE_OK or SQLite's error code; a failed open leaves the
    // connection closed.
    int open(const std::string& path, OpenMode mode);
    void close();
    bool isOpen() const { return handle_ != nullptr; }
    // How long a statement waits for another connection's lock before it
    // fails as busy; without it, it fails at once.
    void setBusyTimeout(int milliseconds);

    // A fixed script of one or more statements; false on the first failure.
    bool exec(const char* script);
    // SQLite's text for the last failure on this connection.
    std::string errorMessage() const;

    sqlite3* handle() const { return handle_; }

private:
    sqlite3* handle_ = nullptr;
};
