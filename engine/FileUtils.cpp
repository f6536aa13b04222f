/*
 * Turns names into paths and reads or writes whole files. Readers go through findExisting, which
 * builds candidates from the search paths and the resource root and asks isFile about them; isFile
 * remembers its answers for the resource tree in resourceFiles_ until the writable folder or the
 * resource root is set again. Reading then opens the found path and checks the size before taking
 * memory for it. Writing takes a path as it stands and leaves the work to a FileBatch that lives
 * for one call.
 */
#include "engine/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>

#include "engine/FileBatch.h"
#include "engine/Log.h"
#include "engine/Plist.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

std::string withTrailingSlash(std::string path)
{
    // An empty path stays empty; with a slash added it would name the root of the file system.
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
    // With an error code, a path that cannot be examined counts as no file instead of throwing.
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// All of contents' length from the descriptor; false when the file ends
// sooner or a read fails.
bool readWhole(int descriptor, std::string& contents)
{
    std::size_t done = 0;
    while (done < contents.size()) {
        const ssize_t got = ::read(descriptor, contents.data() + done, contents.size() - done);
        // A signal interrupted the read before any byte came, so the same read is tried again.
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(got);
    }
    return true;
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
    // isFile remembers paths outside the writable folder, so moving that folder changes which
    // answers may be kept.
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

// With the root "/res/" and the search path "maps/", "a.png" is tried as "/res/maps/a.png", then
// as "/res/a.png"; the first that is a file wins. An absolute name skips the search.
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
        // Folders are stored with a trailing slash, so "/res/" does not match "/resources/a". An
        // unset folder matches nothing; as an empty prefix it would match every path.
        return !folder.empty() && path.compare(0, folder.size(), folder) == 0;
    };
    // A writable folder inside the resource tree still changes.
    if (!startsWith(resourceRoot_) || startsWith(writablePath_)) {
        return isRegularFile(path);
    }
    // Held over the look at the disk too, so two threads asking about the same new path cause one
    // look. A missing file is remembered as well: one added to the resource tree later stays
    // unseen until the answers are cleared.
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
    // create_directories gives false for a folder that was already there, so the answer comes from
    // looking afterwards.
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
    // One open file for its size and its bytes: no look at the disk besides.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        log("file %s: cannot be read", path.c_str());
        return false;
    }
    struct stat status {};
    // Asked of the open descriptor, so the size belongs to the file being read even if another is
    // renamed over the path meanwhile.
    if (::fstat(descriptor, &status) != 0) {
        log("file %s: cannot read its size; not read", path.c_str());
        ::close(descriptor);
        return false;
    }
    const auto size = static_cast<std::uintmax_t>(status.st_size);
    // A file of exactly maxBytes is still taken.
    if (size > maxBytes) {
        log("file %s: %ju bytes, more than the %zu this file may hold; not read", path.c_str(), size, maxBytes);
        ::close(descriptor);
        return false;
    }
    // Only the bytes counted are read, should the file grow meanwhile.
    contents.resize(static_cast<std::size_t>(size));
    const bool isWhole = readWhole(descriptor, contents);
    ::close(descriptor);
    if (!isWhole) {
        log("file %s: cannot be read", path.c_str());
        contents.clear();
        return false;
    }
    return true;
}

std::string FileUtils::getStringFromFile(const std::string& name, std::size_t maxBytes) const
{
    std::string contents;
    // The result can go unused because contents is empty after a failure; to the caller, an empty
    // file looks the same.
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

bool FileUtils::writeDataToFileWithoutSync(const std::string& data, const std::string& path) const
{
    FileBatch batch;
    return batch.write(data, path) && batch.commitWithoutSync();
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
