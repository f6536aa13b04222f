/*
 * Reads the level maps of one folder into memory and sums them up in one digest. load filters the
 * files by name, kind and size, then sorts them by level; digest runs over that sorted list.
 * GameServer compares the digest with the stored one to decide whether the map build goes up, so
 * the same files must always give the same text.
 */
#include "LevelMapFolder.h"

#include "HexText.h"

#include <openssl/evp.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

namespace gameserver {

namespace {

// "12" names level 12; "012", "12.bak" and "0" name no level.
int levelOfFileName(const std::string& name)
{
    // At most six digits keeps the number, up to 999999, well inside an int, so stoi cannot throw.
    if (name.empty() || name.size() > 6 || name[0] == '0' ||
        name.find_first_not_of("0123456789") != std::string::npos) {
        return 0;
    }
    return std::stoi(name);
}

// Lets unique_ptr free the OpenSSL context on every return path of digest.
struct DigestContextFree {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

}  // namespace

LevelMapFolder LevelMapFolder::load(const std::string& folder, const Log& log)
{
    LevelMapFolder loaded;
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    if (error) {
        if (log) {
            log("maps " + folder + ": not readable, serving no maps");
        }
        return loaded;
    }
    // Incrementing with an error code does not throw: on failure the iterator becomes the end, and
    // the maps read so far are kept.
    for (; entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        const std::filesystem::directory_entry& entry = *entries;
        const int level = levelOfFileName(entry.path().filename().string());
        if (level == 0 || !entry.is_regular_file(error)) {
            continue;
        }
        // When the size cannot be read, file_size returns the largest value of its type, so such a
        // file is skipped here too.
        if (entry.file_size(error) > largestMapBytes) {
            if (log) {
                log("maps: " + entry.path().string() + " is too large for a level map, skipped");
            }
            continue;
        }
        if (loaded.maps_.size() == mostMaps) {
            if (log) {
                log("maps " + folder + ": more than " + std::to_string(mostMaps) + " maps, the rest skipped");
            }
            break;
        }
        std::ifstream file(entry.path(), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        if (!file.bad()) {
            loaded.maps_.push_back({level, std::move(bytes)});
        }
    }
    // A directory is listed in no fixed order, and the digest depends on the order of the maps.
    std::sort(loaded.maps_.begin(), loaded.maps_.end(),
              [](const LevelMap& a, const LevelMap& b) { return a.level < b.level; });
    return loaded;
}

std::string LevelMapFolder::digest() const
{
    if (maps_.empty()) {
        return std::string();
    }
    const std::unique_ptr<EVP_MD_CTX, DigestContextFree> context(EVP_MD_CTX_new());
    if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1) {
        return std::string();
    }
    for (const LevelMap& map : maps_) {
        // A map of level 12 with 300 bytes is preceded by "12:300:". The length marks where each
        // map ends, so bytes moved from one map to the next change the digest.
        const std::string header = std::to_string(map.level) + ":" + std::to_string(map.bytes.size()) + ":";
        EVP_DigestUpdate(context.get(), header.data(), header.size());
        EVP_DigestUpdate(context.get(), map.bytes.data(), map.bytes.size());
    }
    unsigned char value[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(context.get(), value, &length) != 1) {
        return std::string();
    }
    return HexText::encode(std::string(reinterpret_cast<const char*>(value), length));
}

}  // namespace gameserver
