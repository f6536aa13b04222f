#pragma once

#include <string>

namespace engine {
class FileBatch;
}  // namespace engine

// The data the game ships with but reads from its writable folder: the level
// database "db" and the level maps "maps/<level>". On a first start (and
// whenever one is missing) each is copied from the resource tree; a file
// already in the writable folder is never replaced, because the game and the
// server's map downloads own it from then on.
class ShippedData {
public:
    // Both folders end in '/'. Returns the number of files copied, or -1 with
    // a log line when a copy failed.
    static int install(const std::string& assetsDir, const std::string& writableDir);

private:
    static bool copyIfMissing(const std::string& source, const std::string& target, engine::FileBatch& batch,
                              int& copied);
    static bool copyMaps(const std::string& maps, const std::string& target, engine::FileBatch& batch, int& copied);
};
