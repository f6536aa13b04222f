#pragma once

#include <string>

// A folder of one benchmark's own, made fresh under the temp folder ($TMPDIR
// picks the disk): the engine's writable path points to it, it holds a level
// database of `levels` levels (none for 0), so the save service starts on it
// as on a device, and the engine's log is kept off stderr so the figures
// stand alone. Removed, with the save service freed, when it goes.
class BenchFolder {
public:
    explicit BenchFolder(int levels);
    ~BenchFolder();
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    // With a final slash; empty when the folder could not be made.
    const std::string& path() const { return path_; }

private:
    std::string path_;
};
