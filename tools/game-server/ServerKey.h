#pragma once

#include <optional>
#include <string>

namespace gameserver {

// Where the server's copy of serverDataKey comes from. The key never travels
// on a command line: a key file or the environment may override the key
// compiled in from the build settings.
class ServerKey {
public:
    static constexpr const char* environmentVariable = "QF_SERVER_DATA_KEY";

    // 32 hex digits (surrounding white space ignored) to the 16 raw bytes.
    static std::optional<std::string> fromHexDigits(const std::string& text);

    // The key file when one is named, else the environment variable when it is
    // set and not empty, else the build's key. Null, with error set, when the
    // chosen source does not hold a well-formed key.
    static std::optional<std::string> load(const std::string& keyFile, std::string& error);
};

}  // namespace gameserver
