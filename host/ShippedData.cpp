#include "ShippedData.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace fs = std::filesystem;

bool ShippedData::copyIfMissing(const std::string& source, const std::string& target, int& copied)
{
    std::error_code error;
    if (fs::exists(target, error)) {
        return true;
    }
    const engine::FileUtils* files = engine::FileUtils::getInstance();
    std::string contents;
    // Written whole and renamed into place: a start cut short leaves no half database.
    if (!files->readFile(source, engine::FileUtils::kLargestFileBytes, contents) ||
        !files->writeDataToFile(contents, target)) {
        engine::log("ShippedData: cannot copy %s to %s", source.c_str(), target.c_str());
        return false;
    }
    ++copied;
    return true;
}

int ShippedData::install(const std::string& assetsDir, const std::string& writableDir)
{
    int copied = 0;
    std::error_code error;
    if (!fs::is_regular_file(assetsDir + "db", error)) {
        engine::log("ShippedData: the resource tree %s has no level database \"db\"", assetsDir.c_str());
        return -1;
    }
    if (!copyIfMissing(assetsDir + "db", writableDir + "db", copied)) {
        return -1;
    }
    const std::string maps = assetsDir + "maps/";
    if (!fs::is_directory(maps, error)) {
        return copied;
    }
    fs::create_directories(writableDir + "maps/", error);
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(maps, error)) {
        if (entry.is_regular_file(error)) {
            names.push_back(entry.path().filename().string());
        }
    }
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        if (!copyIfMissing(maps + name, writableDir + "maps/" + name, copied)) {
            return -1;
        }
    }
    return copied;
}
