#include "engine/FileUtils.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/FileBatch.h"
#include "engine/Log.h"
#include "engine/Plist.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

std::string withTrailingSlash(std::string path)
{
    if (!path.empty() && path.back() != '/') {
        path += '/';
    }
    return path;
}

bool isAbsolute(const std::string& path)
{
    return !path.empty() && path.front() == '/';
}

bool isRegularFile(const std::string& path)
{
    std::error_code error;
    return fs::is_regular_file(path, error);
}

}  // namespace

FileUtils* FileUtils::getInstance()
{
    static FileUtils instance;
    return &instance;
}

void FileUtils::setWritablePath(const std::string& path)
{
    writablePath_ = withTrailingSlash(path);
}

void FileUtils::setResourceRoot(const std::string& path)
{
    resourceRoot_ = withTrailingSlash(path);
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths)
{
    searchPaths_.clear();
    for (const std::string& path : paths) {
        addSearchPath(path);
    }
}

void FileUtils::addSearchPath(const std::string& path)
{
    searchPaths_.push_back(withTrailingSlash(path));
}

std::string FileUtils::findExisting(const std::string& name) const
{
    if (name.empty()) {
        return "";
    }
    if (isAbsolute(name)) {
        return isRegularFile(name) ? name : "";
    }
    for (const std::string& folder : searchPaths_) {
        const std::string candidate = (isAbsolute(folder) ? folder : resourceRoot_ + folder) + name;
        if (isRegularFile(candidate)) {
            return candidate;
        }
    }
    const std::string plain = resourceRoot_ + name;
    return isRegularFile(plain) ? plain : "";
}

std::string FileUtils::fullPathForFilename(const std::string& name) const
{
    std::string found = findExisting(name);
    if (found.empty()) {
        log("fullPathForFilename: no file found for \"%s\"", name.c_str());
    }
    return found;
}

bool FileUtils::isFileExist(const std::string& name) const
{
    return !findExisting(name).empty();
}

bool FileUtils::isDirectoryExist(const std::string& path) const
{
    std::error_code error;
    return fs::is_directory(path, error);
}

bool FileUtils::createDirectory(const std::string& path) const
{
    std::error_code error;
    fs::create_directories(path, error);
    return isDirectoryExist(path);
}

bool FileUtils::removeFile(const std::string& path) const
{
    std::error_code error;
    return fs::remove(path, error);
}

std::string FileUtils::getStringFromFile(const std::string& name) const
{
    const std::string path = findExisting(name);
    if (path.empty()) {
        return "";
    }
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::vector<unsigned char> FileUtils::getDataFromFile(const std::string& name) const
{
    const std::string text = getStringFromFile(name);
    return std::vector<unsigned char>(text.begin(), text.end());
}

bool FileUtils::writeDataToFile(const std::string& data, const std::string& path) const
{
    FileBatch batch;
    return batch.write(data, path) && batch.commit();
}

ValueMap FileUtils::getValueMapFromFile(const std::string& name) const
{
    const std::string path = fullPathForFilename(name);
    if (path.empty()) {
        return {};
    }
    Value root;
    std::string error;
    if (!Plist::parse(getStringFromFile(path), root, error)) {
        log("property list %s: %s", path.c_str(), error.c_str());
        return {};
    }
    if (root.getType() != Value::Type::Map) {
        log("property list %s: the root is not a dict", path.c_str());
        return {};
    }
    return root.asValueMap();
}

}  // namespace engine
