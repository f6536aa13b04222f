#include "ShippedData.h"

#include <filesystem>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace fs = std::filesystem;

namespace {

bool isEmpty(const std::string& path)
{
    std::error_code error;
    return fs::is_regular_file(path, error) && fs::file_size(path, error) == 0 && !error;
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
    if (fs::exists(target, error) && !isEmpty(target)) {
        return 0;
    }
    const engine::FileUtils* files = engine::FileUtils::getInstance();
    std::string contents;
    // Written whole and renamed into place, without waiting for the disk: a
    // crash before it gets there leaves no file or an empty one, made again
    // by the next start.
    if (!files->readFile(source, engine::FileUtils::kLargestFileBytes, contents) ||
        !files->writeDataToFileWithoutSync(contents, target)) {
        engine::log("ShippedData: cannot copy %s to %s", source.c_str(), target.c_str());
        return -1;
    }
    return 1;
}
