#pragma once

#include <string>

// The level database "db" the game ships with but opens in its writable
// folder. On a first start (and whenever it is missing, or a copy a crash cut
// short) it is copied from the resource tree; any other file already in the
// writable folder is never replaced.
// The shipped level maps are not copied: the board reads a level's map from
// the resource tree until the server sends one into the writable folder.
class ShippedData {
public:
    // Both folders end in '/'. Returns the number of files copied, or -1 with
    // a log line when a copy failed.
    static int install(const std::string& assetsDir, const std::string& writableDir);
};
