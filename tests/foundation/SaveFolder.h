#pragma once

#include <string>
#include <vector>

#include "TempFolder.h"

// One level of a level database written for a test.
struct LevelRow {
    int level = 0;
    std::string mapName;
    int aScore = 0;
    int bScore = 0;
    int cScore = 0;
    std::string spRate = "0.00.00.0";
    int spNum = 0;
    int bossBlood = 0;
};

// Levels 1 to count with star scores 1000 x level, 2000 x level, 3000 x level.
std::vector<LevelRow> numberedLevels(int count);

// A fresh writable folder for one test: the engine's writable path points to
// it while it lives; it frees the save service and deletes the folder when it goes.
class SaveFolder {
public:
    SaveFolder();
    ~SaveFolder();
    SaveFolder(const SaveFolder&) = delete;
    SaveFolder& operator=(const SaveFolder&) = delete;

    const std::string& path() const { return folder_.path(); }
    std::string file(const std::string& name) const { return folder_.file(name); }
    bool exists(const std::string& name) const;

    // "db" with its tb_map, written with the SQLite C API.
    void writeLevelDatabase(const std::vector<LevelRow>& levels) const;
    // "db" that is a database but has no level table.
    void writeLevelDatabaseWithoutTable() const;

private:
    TempFolder folder_{"save"};
};
