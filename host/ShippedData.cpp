#include "ShippedData.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace fs = std::filesystem;

namespace {

constexpr char kSqliteMagic[] = "SQLite format 3";  // with its final zero, 16 bytes
constexpr std::size_t kHeaderBytes = 100;

std::uint32_t bigEndian(const unsigned char* bytes, std::size_t count)
{
    std::uint32_t value = 0;
    for (std::size_t index = 0; index < count; ++index) {
        value = value << 8 | bytes[index];
    }
    return value;
}

// A copy a crash cut short: empty, or an SQLite file shorter than the pages
// its header counts. Any other file is someone's own and stays.
bool isCutShort(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    unsigned char header[kHeaderBytes] = {};
    file.read(reinterpret_cast<char*>(header), sizeof header);
    const auto got = static_cast<std::size_t>(file.gcount());
    if (got == 0) {
        return true;
    }
    if (got < sizeof kSqliteMagic || std::memcmp(header, kSqliteMagic, sizeof kSqliteMagic) != 0) {
        return false;
    }
    if (got < kHeaderBytes) {
        return true;
    }
    const std::uint32_t storedPageSize = bigEndian(header + 16, 2);
    const std::uint32_t pageSize = storedPageSize == 1 ? 65536 : storedPageSize;  // 1 stands for 65536
    const std::uintmax_t wholeSize = static_cast<std::uintmax_t>(pageSize) * bigEndian(header + 28, 4);
    std::error_code error;
    return fs::file_size(path, error) < wholeSize && !error;
}

}  // namespace

int ShippedData::install(const std::string& assetsDir, const std::string& writableDir)
{
    const std::string source = assetsDir + "db";
    const std::string target = writableDir + "db";
    std::error_code error;
    if (!fs::is_regular_file(source, error)) {
        engine::log("ShippedData: the resource tree %s has no level database \"db\"", assetsDir.c_str());
        return -1;
    }
    if (fs::exists(target, error) && !isCutShort(target)) {
        return 0;
    }
    const engine::FileUtils* files = engine::FileUtils::getInstance();
    std::string contents;
    // Written whole and renamed into place, without waiting for the disk: a
    // crash before it gets there leaves no file, or one cut short, which the
    // next start copies again.
    if (!files->readFile(source, engine::FileUtils::kLargestFileBytes, contents) ||
        !files->writeDataToFileWithoutSync(contents, target)) {
        engine::log("ShippedData: cannot copy %s to %s", source.c_str(), target.c_str());
        return -1;
    }
    return 1;
}
