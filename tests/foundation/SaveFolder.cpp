/*
 * Gives a test a temporary folder as the engine's writable path and can put a level database named
 * "db" into it. Both database writers start from openNew, which drops an earlier "db", and throw
 * when the file or its table cannot be created. numberedLevels supplies rows that
 * writeLevelDatabase can store.
 */
#include "SaveFolder.h"

#include <filesystem>
#include <stdexcept>

#include <sqlite3.h>

#include "foundation/CounterUtility.h"
#include "engine/FileUtils.h"

namespace {

void execOrThrow(sqlite3* database, const char* sql)
{
    if (sqlite3_exec(database, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        // The message belongs to the connection, and runtime_error takes its own copy.
        throw std::runtime_error(sqlite3_errmsg(database));
    }
}

sqlite3* openNew(const std::string& path)
{
    // Removing the old file keeps CREATE TABLE from meeting a table of an earlier call. A file
    // that does not exist is no error here.
    std::filesystem::remove(path);
    sqlite3* database = nullptr;
    if (sqlite3_open(path.c_str(), &database) != SQLITE_OK) {
        throw std::runtime_error("cannot create " + path);
    }
    return database;
}

}  // namespace

std::vector<LevelRow> numberedLevels(int count)
{
    std::vector<LevelRow> levels;
    for (int level = 1; level <= count; ++level) {
        LevelRow row;
        row.level = level;
        row.mapName = std::to_string(level);
        row.aScore = 1000 * level;
        row.bScore = 2000 * level;
        row.cScore = 3000 * level;
        // Every 25th level has a boss: level 25 gets 100 * (1 + 2) = 300, level 50 gets 400, level
        // 24 gets 0.
        row.bossBlood = level % 25 == 0 ? 100 * (level / 25 + 2) : 0;
        levels.push_back(row);
    }
    return levels;
}

SaveFolder::SaveFolder()
{
    engine::FileUtils::getInstance()->setWritablePath(folder_.path());
}

SaveFolder::~SaveFolder()
{
    // This body runs before folder_ is destroyed, so the instance goes while its folder still
    // exists.
    CounterUtility::destroyInstance();
}

bool SaveFolder::exists(const std::string& name) const
{
    return std::filesystem::exists(file(name));
}

void SaveFolder::writeLevelDatabase(const std::vector<LevelRow>& levels) const
{
    sqlite3* database = openNew(file("db"));
    execOrThrow(database,
                "CREATE TABLE tb_map (level_num INTEGER PRIMARY KEY, map_name TEXT, a_score INTEGER,"
                " b_score INTEGER, c_score INTEGER, SPrate TEXT, SPnum INTEGER, boss_blood INTEGER)");
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(database, "INSERT INTO tb_map VALUES (?, ?, ?, ?, ?, ?, ?, ?)", -1, &insert, nullptr);
    for (const LevelRow& row : levels) {
        sqlite3_bind_int(insert, 1, row.level);
        sqlite3_bind_text(insert, 2, row.mapName.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(insert, 3, row.aScore);
        sqlite3_bind_int(insert, 4, row.bScore);
        sqlite3_bind_int(insert, 5, row.cScore);
        sqlite3_bind_text(insert, 6, row.spRate.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(insert, 7, row.spNum);
        sqlite3_bind_int(insert, 8, row.bossBlood);
        sqlite3_step(insert);
        // A stepped statement takes no new bindings until it is reset.
        sqlite3_reset(insert);
    }
    // Finalized first, since sqlite3_close refuses while a statement is still open.
    sqlite3_finalize(insert);
    sqlite3_close(database);
}

void SaveFolder::writeLevelDatabaseWithoutTable() const
{
    sqlite3* database = openNew(file("db"));
    // Some table has to be created, because SQLite writes the file header only with the first
    // change.
    execOrThrow(database, "CREATE TABLE something_else (x INTEGER)");
    sqlite3_close(database);
}
