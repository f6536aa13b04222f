#pragma once

#include <string>

// A folder of one benchmark's own, made fresh under `base`: the engine's
// writable path points to it, it holds a level database of `levels` levels,
// so the save service starts on it as on a device, and the engine's log is
// kept off stderr so the figures stand alone. Removed, with the save service
// freed, when it goes.
class BenchFolder {
public:
    BenchFolder(const std::string& base, int levels);
    ~BenchFolder();
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    // With a final slash; empty when the folder could not be made.
    const std::string& path() const { return path_; }

private:
    std::string path_;
};
