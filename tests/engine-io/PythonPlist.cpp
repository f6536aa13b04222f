/*
 * Exchanges JSON with a Python script through a shell pipe; the script's exit status decides
 * whether a call succeeded.
 */
#include "PythonPlist.h"

#include <cstdio>

namespace PythonPlist {

namespace {

std::string command(const std::string& verb, const std::string& plistPath)
{
    return "python3 '" QF_TEST_DATA_DIR "/plist_oracle.py' " + verb + " '" + plistPath + "' 2>/dev/null";
}

}  // namespace

std::string readAsJson(const std::string& plistPath)
{
    FILE* pipe = popen(command("read", plistPath).c_str(), "r");
    if (!pipe) {
        return "";
    }
    std::string output;
    char buffer[4096];
    size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        output.append(buffer, count);
    }
    // Output counts only after exit status 0, so partial text from a failed run is dropped.
    if (pclose(pipe) != 0) {
        return "";
    }
    // Trailing newlines go, so callers can compare the whole string.
    while (!output.empty() && output.back() == '\n') {
        output.pop_back();
    }
    return output;
}

bool writeFromJson(const std::string& json, const std::string& plistPath)
{
    FILE* pipe = popen(command("write", plistPath).c_str(), "w");
    if (!pipe) {
        return false;
    }
    std::fwrite(json.data(), 1, json.size(), pipe);
    return pclose(pipe) == 0;
}

}  // namespace PythonPlist
