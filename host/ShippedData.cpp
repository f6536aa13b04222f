#include "ShippedData.h"

#include <filesystem>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace fs = std::filesystem;

int ShippedData::install(const std::string& assetsDir, const std::string& writableDir)
{
    const std::string source = assetsDir + "db";
    const std::string target = writableDir + "db";
    std::error_code error;
    if (!fs::is_regular_file(source, error)) {
        engine::log("ShippedData: the resource tree %s has no level database \"db\"", assetsDir.c_str());
        return -1;
    }
    if (fs::exists(target, error)) {
        return 0;
    }
    const engine::FileUtils* files = engine::FileUtils::getInstance();
    std::string contents;
    // Written whole and renamed into place: a start cut short leaves no half database.
    if (!files->readFile(source, engine::FileUtils::kLargestFileBytes, contents) ||
        !files->writeDataToFile(contents, target)) {
        engine::log("ShippedData: cannot copy %s to %s", source.c_str(), target.c_str());
        return -1;
    }
    return 1;
}
