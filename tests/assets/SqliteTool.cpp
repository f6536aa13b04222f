/*
 * Runs the sqlite3 tool through a shell and splits what it prints into rows, which columns then
 * takes apart. Error text arrives among the rows, so exitCode has to tell whether they are a
 * result.
 */
#include "SqliteTool.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>

namespace {

// Single-quoted for the shell: the quote itself becomes '\''.
std::string shellQuoted(const std::string& text)
{
    // Inside single quotes the shell expands nothing, so dollar signs and spaces pass unchanged.
    std::string quoted = "'";
    for (const char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

}  // namespace

SqliteTool::Result SqliteTool::query(const std::string& database, const std::string& sql)
{
    const std::string command = "sqlite3 -readonly -batch -noheader -separator '|' " + shellQuoted(database) + " " +
                                shellQuoted(sql) + " 2>&1";
    Result result;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return result;
    }
    std::array<char, 4096> buffer{};
    std::string output;
    // fgets also stops at a full buffer, so a long row comes in pieces; rows are split only once
    // the output is whole.
    while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) {
        output += buffer.data();
    }
    const int status = pclose(pipe);
    // A shell ended by a signal has no exit code and gives -1, the same as a failed popen.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::size_t start = 0;
    while (start < output.size()) {
        const std::size_t end = output.find('\n', start);
        result.lines.push_back(output.substr(start, end - start));
        start = end == std::string::npos ? output.size() : end + 1;
    }
    return result;
}

std::vector<std::string> SqliteTool::columns(const std::string& line)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t bar = line.find('|', start);
        // "a||b" gives "a", "" and "b", and an empty line gives one empty column.
        parts.push_back(line.substr(start, bar - start));
        if (bar == std::string::npos) {
            return parts;
        }
        start = bar + 1;
    }
}
