#pragma once

#include <string>

#include "BenchFolder.h"

// The game's world for a benchmark: a writable folder of its own with the
// shipped level database, the generated resources and the game's search
// paths on a 640 by 960 screen; freed when it goes.
class BenchWorld {
public:
    BenchWorld();
    ~BenchWorld();
    BenchWorld(const BenchWorld&) = delete;
    BenchWorld& operator=(const BenchWorld&) = delete;

    static std::string resourceFolder();

private:
    BenchFolder folder_;
};
