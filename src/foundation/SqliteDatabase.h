#pragma once

#include <functional>
#include <string>
#include <utility>

struct sqlite3;

// One SQLite connection, closed when it goes. Fixed scripts run through exec;
// anything that carries data goes through a SqliteStatement with bound values.
//
// Every failure of a script or a statement on the connection is also noted
// here, so a caller that runs many statements for one piece of work (the
// game server's request) checks once at its end, and told to the failure log
// when one is set.
class SqliteDatabase {
public:
    enum class OpenMode {
        ReadOnly,         // never creates the file
        ReadWrite,        // the file must exist
        ReadWriteCreate,  // creates a missing file
    };
    using FailureLog = std::function<void(const std::string& line)>;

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

    // One line per failure: "database: WHAT: SQLite's text".
    void setFailureLog(FailureLog log) { failureLog_ = std::move(log); }
    // Called by the statements of this connection on every failure.
    void noteFailure(const std::string& what) const;
    // True when anything failed since the last call.
    bool takeFailure();

    sqlite3* handle() const { return handle_; }

private:
    sqlite3* handle_ = nullptr;
    FailureLog failureLog_;
    // A failure changes no data, so statements on a read-only view note it too.
    mutable bool hasFailed_ = false;
};
