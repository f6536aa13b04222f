/*
 * Replaces files through temporaries: write fills one and notes its path in pending_, commit
 * flushes them and then renames them into place. The order, sync before rename, is what keeps a
 * half-written file from taking the place of a good one. pending_ holds just the paths whose
 * temporary was written in full, and commit, commitWithoutSync and the destructor each leave it
 * empty.
 */
#include "engine/FileBatch.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "engine/Log.h"

namespace engine {

namespace {

std::string temporaryOf(const std::string& path)
{
    // In the same folder as its file, since a rename cannot cross file systems.
    return path + ".tmp";
}

bool writeAll(int descriptor, const std::string& data)
{
    size_t written = 0;
    // One write may take part of the data: of 10 bytes with 4 taken, the next call starts at byte
    // 4 and offers 6.
    while (written < data.size()) {
        const ssize_t result = ::write(descriptor, data.data() + written, data.size() - written);
        if (result < 0) {
            return false;
        }
        written += static_cast<size_t>(result);
    }
    return true;
}

}  // namespace

FileBatch::~FileBatch()
{
    removeTemporaries();
}

bool FileBatch::write(const std::string& data, const std::string& path)
{
    const std::string temporary = temporaryOf(path);
    const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (descriptor < 0) {
        log("writeDataToFile: cannot create %s", temporary.c_str());
        return false;
    }
    const bool complete = writeAll(descriptor, data);
    // close stands first in the test so that the descriptor is closed even after a failed write.
    if (::close(descriptor) != 0 || !complete) {
        log("writeDataToFile: cannot write %s", path.c_str());
        ::unlink(temporary.c_str());
        return false;
    }
    pending_.push_back(path);
    return true;
}

bool FileBatch::commit()
{
    // syncAll opens the first pending file, so it needs at least one.
    if (pending_.empty()) {
        return true;
    }
    if (!syncAll()) {
        log("writeDataToFile: cannot sync %zu new files; none replaces its old one", pending_.size());
        removeTemporaries();
        return false;
    }
    return commitWithoutSync();
}

bool FileBatch::commitWithoutSync()
{
    bool isEveryFileInPlace = true;
    for (const std::string& path : pending_) {
        // A failed rename does not stop the others.
        if (std::rename(temporaryOf(path).c_str(), path.c_str()) != 0) {
            log("writeDataToFile: cannot write %s", path.c_str());
            ::unlink(temporaryOf(path).c_str());
            isEveryFileInPlace = false;
        }
    }
    pending_.clear();
    return isEveryFileInPlace;
}

// One file alone needs only its own flush. For many, one flush of the file
// system they are on waits for the disk once, where a flush per file waited
// once for each.
bool FileBatch::syncAll() const
{
    const int descriptor = ::open(temporaryOf(pending_.front()).c_str(), O_RDONLY);
    if (descriptor < 0) {
        return false;
    }
    const bool isSynced = (pending_.size() == 1 ? ::fsync(descriptor) : ::syncfs(descriptor)) == 0;
    ::close(descriptor);
    return isSynced;
}

void FileBatch::removeTemporaries()
{
    for (const std::string& path : pending_) {
        ::unlink(temporaryOf(path).c_str());
    }
    pending_.clear();
}

}  // namespace engine
