/*
 * Finds the server's key in the key file, else in the environment variable, else takes the
 * built-in one. A source that is given but unusable ends the search with an error, so a mistyped
 * key is not silently replaced by the next source.
 */
#include "ServerKey.h"

#include "HexText.h"
#include "QfKeys.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace gameserver {

namespace {

std::string trimmed(const std::string& text)
{
    const char* space = " \t\r\n";
    const std::size_t first = text.find_first_not_of(space);
    if (first == std::string::npos) {
        return std::string();
    }
    // For two spaces, "ab" and a newline, first is 2 and the last kept position 3, so 3 - 2 + 1 =
    // 2 characters remain.
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

}  // namespace

std::optional<std::string> ServerKey::fromHexDigits(const std::string& text)
{
    const std::string digits = trimmed(text);
    // Measured after trimming, so a key file may end in a newline.
    if (digits.size() != 32) {
        return std::nullopt;
    }
    return HexText::decode(digits);
}

std::optional<std::string> ServerKey::load(const std::string& keyFile, std::string& error)
{
    if (!keyFile.empty()) {
        std::ifstream file(keyFile);
        if (!file) {
            error = "key file " + keyFile + ": cannot be read";
            return std::nullopt;
        }
        std::ostringstream text;
        text << file.rdbuf();
        std::optional<std::string> key = fromHexDigits(text.str());
        if (!key) {
            error = "key file " + keyFile + ": expected 32 hex digits";
        }
        return key;
    }
    const char* fromEnvironment = std::getenv(environmentVariable);
    // A variable set to nothing counts as not set.
    if (fromEnvironment != nullptr && *fromEnvironment != '\0') {
        std::optional<std::string> key = fromHexDigits(fromEnvironment);
        if (!key) {
            error = std::string(environmentVariable) + ": expected 32 hex digits";
        }
        return key;
    }
    return QfKeys::serverDataKey();
}

}  // namespace gameserver
