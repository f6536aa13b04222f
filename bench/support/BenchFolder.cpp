/*
 * Gives a benchmark its own surroundings: the constructor makes a temp folder, points the engine's
 * writable path at it and writes an SQLite level table there, and the destructor removes the
 * folder. An empty path_ tells the destructor that no folder was made.
 */
#include "BenchFolder.h"

#include <cstdlib>
#include <filesystem>

#include <sqlite3.h>

#include "foundation/CounterUtility.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace {

// Levels 1 to `levels` with star scores of 1000, 2000 and 3000 times the level.
void writeLevelDatabase(const std::string& path, int levels)
{
    sqlite3* database = nullptr;
    sqlite3_open(path.c_str(), &database);
    sqlite3_exec(database,
                 "CREATE TABLE tb_map (level_num INTEGER PRIMARY KEY, map_name TEXT, a_score INTEGER,"
                 " b_score INTEGER, c_score INTEGER, SPrate TEXT, SPnum INTEGER, boss_blood INTEGER);",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    // The recursion yields row 1 before it tests the bound, so a count of 0 would still give one
    // level; the constructor calls this only for counts above 0. Level 3 gets the scores 3000,
    // 6000 and 9000.
    sqlite3_prepare_v2(database,
                       "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < ?)"
                       " INSERT INTO tb_map SELECT x, x, 1000 * x, 2000 * x, 3000 * x, '0.10.20.3', 2, 0 FROM n;",
                       -1, &insert, nullptr);
    sqlite3_bind_int(insert, 1, levels);
    sqlite3_step(insert);
    sqlite3_finalize(insert);
    sqlite3_close(database);
}

}  // namespace

BenchFolder::BenchFolder(int levels)
{
    std::error_code error;
    const std::filesystem::path base = std::filesystem::temp_directory_path(error);
    std::string pattern = (base / "qf-bench-XXXXXX").string();
    // mkdtemp puts the real name over the X's in place, so pattern is the folder's path from here
    // on.
    if (error || mkdtemp(pattern.data()) == nullptr) {
        return;
    }
    path_ = pattern + "/";
    engine::Log::setEchoToStderr(false);
    engine::FileUtils::getInstance()->setWritablePath(path_);
    if (levels > 0) {
        writeLevelDatabase(path_ + "db", levels);
    }
}

BenchFolder::~BenchFolder()
{
    CounterUtility::destroyInstance();
    if (!path_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
}
