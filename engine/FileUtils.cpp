#include "engine/FileUtils.h"

#include <cstdint>
#include <filesystem>
#include <fstream>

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
    const std::lock_guard<std::mutex> lock(resourceFilesMutex_);
    resourceFiles_.clear();
}

void FileUtils::setResourceRoot(const std::string& path)
{
    resourceRoot_ = withTrailingSlash(path);
    const std::lock_guard<std::mutex> lock(resourceFilesMutex_);
    resourceFiles_.clear();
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
        return isFile(name) ? name : "";
    }
    for (const std::string& folder : searchPaths_) {
        const std::string candidate = (isAbsolute(folder) ? folder : resourceRoot_ + folder) + name;
        if (isFile(candidate)) {
            return candidate;
        }
    }
    const std::string plain = resourceRoot_ + name;
    return isFile(plain) ? plain : "";
}

bool FileUtils::isFile(const std::string& path) const
{
    const auto startsWith = [&path](const std::string& folder) {
        return !folder.empty() && path.compare(0, folder.size(), folder) == 0;
    };
    // A writable folder inside the resource tree still changes.
    if (!startsWith(resourceRoot_) || startsWith(writablePath_)) {
        return isRegularFile(path);
    }
    const std::lock_guard<std::mutex> lock(resourceFilesMutex_);
    const auto known = resourceFiles_.find(path);
    if (known != resourceFiles_.end()) {
        return known->second;
    }
    const bool isFile = isRegularFile(path);
    resourceFiles_.emplace(path, isFile);
    return isFile;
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

bool FileUtils::readFile(const std::string& name, std::size_t maxBytes, std::string& contents) const
{
    contents.clear();
    const std::string path = findExisting(name);
    if (path.empty()) {
        return false;
    }
    std::error_code error;
    const std::uintmax_t size = fs::file_size(path, error);
    if (error) {
        log("file %s: cannot read its size; not read", path.c_str());
        return false;
    }
    if (size > maxBytes) {
        log("file %s: %ju bytes, more than the %zu this file may hold; not read", path.c_str(), size, maxBytes);
        return false;
    }
    // Only the bytes counted are read, should the file grow meanwhile.
    std::ifstream file(path, std::ios::binary);
    contents.resize(static_cast<std::size_t>(size));
    file.read(contents.data(), static_cast<std::streamsize>(size));
    if (!file) {
        log("file %s: cannot be read", path.c_str());
        contents.clear();
        return false;
    }
    return true;
}

std::string FileUtils::getStringFromFile(const std::string& name, std::size_t maxBytes) const
{
    std::string contents;
    readFile(name, maxBytes, contents);
    return contents;
}

std::vector<unsigned char> FileUtils::getDataFromFile(const std::string& name, std::size_t maxBytes) const
{
    const std::string text = getStringFromFile(name, maxBytes);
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
    if (!Plist::parse(getStringFromFile(path, Plist::kMaxFileBytes), root, error)) {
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
