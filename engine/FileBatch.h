#pragma once

#include <string>
#include <vector>

namespace engine {

// Files replaced whole, any number at a time, with one sync for them all.
// Each write puts the new content beside its file ("<path>.tmp"); commit
// makes every new content durable with a single sync, then renames each over
// its file. A crash leaves each file with its old content or its new one,
// never half of one, and a file is never renamed into place before its
// content is on disk. A batch dropped uncommitted removes its temporaries
// and changes no file.
class FileBatch {
public:
    FileBatch() = default;
    ~FileBatch();
    FileBatch(const FileBatch&) = delete;
    FileBatch& operator=(const FileBatch&) = delete;

    // False, with a log line, when the new content cannot be written: that
    // file is left out of the batch and keeps its old content.
    bool write(const std::string& data, const std::string& path);
    // False, with a log line, when the sync fails (then no file changes) or
    // a file cannot be renamed into place (that file keeps its old content).
    // The batch is empty afterwards.
    bool commit();
    // The renames alone, without waiting for the disk: after a crash a file
    // may still be empty. Only for files whose reader takes an empty one for
    // none and makes it again.
    bool commitWithoutSync();

private:
    bool syncAll() const;
    void removeTemporaries();

    // The final paths; each one's new content waits in its temporary.
    std::vector<std::string> pending_;
};

}  // namespace engine
