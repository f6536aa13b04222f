#pragma once

#include <functional>
#include <memory>
#include <string>

struct sqlite3;

namespace gameserver {

// One open SQLite file. Every statement run on it is prepared and bound
// (SqliteStatement); the only text executed as it stands is the server's own
// fixed schema.
class SqliteDatabase {
public:
    using Log = std::function<void(const std::string&)>;

    // Null, with one log line, when the file cannot be opened.
    static std::unique_ptr<SqliteDatabase> open(const std::string& path, Log log);
    ~SqliteDatabase();

    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // Runs fixed SQL text of this program (schema, transaction control).
    bool executeFixed(const char* sql);

    // Records a failure of the running request; the server then answers 500
    // and rolls the request's transaction back.
    void noteError(const std::string& where);
    bool takeError();

    sqlite3* handle() const { return handle_; }

private:
    SqliteDatabase(sqlite3* handle, Log log);

    sqlite3* handle_;
    Log log_;
    bool hasError_ = false;
};

}  // namespace gameserver
