#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Value.h"

namespace engine {

// Files as the game sees them: a writable folder given by the host, and an
// ordered list of search paths under the resource root where resources are
// looked up by name.
class FileUtils {
public:
    static FileUtils* getInstance();

    // Always ends in '/'; the game appends "db", "usr", "maps/" directly.
    void setWritablePath(const std::string& path);
    const std::string& getWritablePath() const { return writablePath_; }

    // The folder relative search paths and plain names are resolved against.
    void setResourceRoot(const std::string& path);
    const std::string& getResourceRoot() const { return resourceRoot_; }

    // Entries are folders: absolute, or relative to the resource root.
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    // Tries each search path in order, then the plain name (an absolute name
    // as it is). Returns "" and logs when no file of that name exists.
    // Whether a file of the resource tree exists is asked of the disk once per
    // resource root: the game never changes that tree while it runs. Paths
    // outside it, and the writable folder wherever it is, are asked every time.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;
    bool isDirectoryExist(const std::string& path) const;
    bool createDirectory(const std::string& path) const;
    bool removeFile(const std::string& path) const;

    // The largest file a reader takes unless it names a smaller limit: far
    // above any resource or file of the game, far below what would exhaust
    // the memory of a phone.
    static constexpr std::size_t kLargestFileBytes = 16 * 1024 * 1024;

    // A name is found through the search paths. True with the whole file;
    // false when there is none (quietly), or, with a log line, when it cannot
    // be read or holds more than maxBytes, which is checked before reading.
    bool readFile(const std::string& name, std::size_t maxBytes, std::string& contents) const;
    // The same, reading as empty whenever readFile is false.
    std::string getStringFromFile(const std::string& name, std::size_t maxBytes = kLargestFileBytes) const;
    std::vector<unsigned char> getDataFromFile(const std::string& name, std::size_t maxBytes = kLargestFileBytes) const;
    // Writes a new file beside the old one and renames it over, so a crash
    // leaves either the old or the new content.
    bool writeDataToFile(const std::string& data, const std::string& path) const;
    // The same without waiting for the disk (FileBatch::commitWithoutSync).
    bool writeDataToFileWithoutSync(const std::string& data, const std::string& path) const;

    // A property list (root dict) by name; empty, with a log line, when the
    // file is missing or damaged.
    ValueMap getValueMapFromFile(const std::string& name) const;

private:
    FileUtils() = default;
    std::string findExisting(const std::string& name) const;
    // Asks the disk once for a path in the resource tree, every time for any other.
    bool isFile(const std::string& path) const;

    std::string writablePath_;
    std::string resourceRoot_;
    std::vector<std::string> searchPaths_;
    // Resource paths already asked about, and whether each is a file. Picture
    // loading asks from other threads too.
    mutable std::mutex resourceFilesMutex_;
    mutable std::unordered_map<std::string, bool> resourceFiles_;
};

}  // namespace engine
