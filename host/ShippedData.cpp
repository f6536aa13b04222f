#include "ShippedData.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/FileBatch.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace fs = std::filesystem;

bool ShippedData::copyIfMissing(const std::string& source, const std::string& target, engine::FileBatch& batch,
                                int& copied)
{
    std::error_code error;
    if (fs::exists(target, error)) {
        return true;
    }
    std::string contents;
    // Written whole and renamed into place: a start cut short leaves no half database.
    if (!engine::FileUtils::getInstance()->readFile(source, engine::FileUtils::kLargestFileBytes, contents) ||
        !batch.write(contents, target)) {
        engine::log("ShippedData: cannot copy %s to %s", source.c_str(), target.c_str());
        return false;
    }
    ++copied;
    return true;
}

int ShippedData::install(const std::string& assetsDir, const std::string& writableDir)
{
    std::error_code error;
    if (!fs::is_regular_file(assetsDir + "db", error)) {
        engine::log("ShippedData: the resource tree %s has no level database \"db\"", assetsDir.c_str());
        return -1;
    }
    // One sync for every file copied: a first start copies hundreds.
    engine::FileBatch batch;
    int copied = 0;
    if (!copyIfMissing(assetsDir + "db", writableDir + "db", batch, copied) ||
        !copyMaps(assetsDir + "maps/", writableDir + "maps/", batch, copied)) {
        return -1;
    }
    return batch.commit() ? copied : -1;
}

bool ShippedData::copyMaps(const std::string& maps, const std::string& target, engine::FileBatch& batch, int& copied)
{
    std::error_code error;
    if (!fs::is_directory(maps, error)) {
        return true;
    }
    fs::create_directories(target, error);
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(maps, error)) {
        if (entry.is_regular_file(error)) {
            names.push_back(entry.path().filename().string());
        }
    }
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        if (!copyIfMissing(maps + name, target + name, batch, copied)) {
            return false;
        }
    }
    return true;
}
