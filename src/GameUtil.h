#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Small shared statics of the game.
class GameUtil {
public:
    GameUtil() = delete;

    // The longest text a save value may hold; longer texts are refused, so
    // whatever is stored can be read back whole.
    static constexpr std::size_t kMaxSaveValueLength = 4096;

    // The save-value blob of a text: zlib stream, then AES-128 ECB with
    // PKCS#7 under saveDataKey, raw bytes. The same text always gives the
    // same blob, which is what lets the save find rows by their encoded key.
    // "" with a log line when the text is too long or cannot be compressed.
    static std::string encode(const std::string& text);
    // The text of a blob; "" with a log line when the blob is damaged or
    // was written under another key.
    static std::string decode(const std::string& blob);

    // The strings of the "fileName" array of an image-list file, in order;
    // empty when the file is missing, unreadable or has no such array.
    static std::vector<std::string> getFilesNameList(const std::string& path);
};
