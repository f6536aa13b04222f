#pragma once

#include <string>
#include <vector>

// Runs the sqlite3 command-line tool on a database opened read-only, so the
// level database is checked by a reader that is not ours.
class SqliteTool {
public:
    struct Result {
        int exitCode = -1;
        std::vector<std::string> lines;  // output and errors, one row a line, columns split by '|'
    };

    static Result query(const std::string& database, const std::string& sql);
    static std::vector<std::string> columns(const std::string& line);
};
