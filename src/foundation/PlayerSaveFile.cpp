#include "foundation/PlayerSaveFile.h"

#include <cstdio>
#include <set>

#include <sqlite3.h>

#include "foundation/CounterUtility.h"
#include "foundation/GameUtil.h"
#include "foundation/GrantedRecords.h"
#include "foundation/SaveValue.h"
#include "foundation/SqliteDatabase.h"
#include "foundation/SqliteStatement.h"
#include "foundation/SqliteTransaction.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace {

struct InfoRow {
    int id;
    const char* key;
    const char* value;
};

constexpr int kDeviceIdRow = 35;

// Ids 6 and 8 were never used; the numbering stays as it is in every save.
constexpr InfoRow kInfoRows[] = {
    {1, "TotalBubbleDestroy", "0"},
    {2, "TotalBullet", "0"},
    {3, "TotalPlayTime", "0"},
    {4, "BestComboScore", "0"},
    {5, "TotalScore", "0"},
    {7, "CurrentBoom", "0"},
    {9, "TotalGoodBullet", "0"},
    {10, "CurrentGold", "0"},
    {11, "DBVersion", "2"},
    {12, "LastPlayTime", "20111219"},
    {13, "LastPlayScore", "0"},
    {14, "LastPlayLevel", "1"},
    {15, "CurrentHeart", "15"},  // a new player starts with full hearts
    {16, "CurrentColor", "0"},
    {17, "CurrentMock", "0"},
    {18, "LastTime", "-1"},  // full hearts, no countdown: as the heart timer stores them at once
    {19, "HeartTime", "0"},
    {20, "MaxHeartCount", "0"},
    {21, "NoviceGift", "1"},
    {22, "GameBoom", "0"},
    {23, "GameColor", "0"},
    {24, "GameMock", "0"},
    {25, "Signin0", "0"},
    {26, "Signin1", "0"},
    {27, "Signin2", "0"},
    {28, "Signin3", "0"},
    {29, "Signin4", "0"},
    {30, "Signin5", "0"},
    {31, "Signin6", "0"},
    {32, "SigninDay", "0"},
    {33, "NewGuideGift", "1"},
    {34, "UserId", ""},
    {kDeviceIdRow, "DeviceId", ""},  // the activity's, see valueOf
    {36, "ItemGift", "1"},
    {37, "VideoGift", "8"},
};

// A new save holds the device id its first login would store, so that
// store changes nothing and costs no sync of its own. The id is asked for
// again there when the activity has none or one too long to keep.
std::string valueOf(const InfoRow& row)
{
    if (row.id != kDeviceIdRow) {
        return row.value;
    }
    const std::string deviceId = GameUtil::getDeviceIdOfActivity();
    return deviceId.size() <= CounterUtility::kMaxIdLength ? deviceId : "";
}

// Another program (a backup, the sqlite3 tool) may hold the file for a moment.
constexpr int kLockWaitMilliseconds = 3000;

int openSave(SqliteDatabase& save, const std::string& path, SqliteDatabase::OpenMode mode)
{
    const int result = save.open(path, mode);
    save.setBusyTimeout(kLockWaitMilliseconds);
    return result;
}

constexpr const char* kCreateTables =
    "CREATE TABLE tb_info (value TEXT, key TEXT, id INTEGER PRIMARY KEY);"
    "CREATE TABLE tb_map (locked TEXT, level_num TEXT, best_score TEXT, last_score TEXT, current_star TEXT,"
    " id INTEGER PRIMARY KEY);";
constexpr const char* kCreateInfoTable =
    "CREATE TABLE IF NOT EXISTS tb_info (value TEXT, key TEXT, id INTEGER PRIMARY KEY);";

}  // namespace

void PlayerSaveFile::open(SqliteDatabase& save, const SqliteDatabase& levels, const std::string& path)
{
    std::FILE* existing = std::fopen(path.c_str(), "rb");
    const bool isFirstLaunch = existing == nullptr;
    if (existing != nullptr) {
        std::fclose(existing);
    }
    const int result = openSave(
        save, path, isFirstLaunch ? SqliteDatabase::OpenMode::ReadWriteCreate : SqliteDatabase::OpenMode::ReadWrite);
    if (result != SQLITE_OK) {
        engine::log("error:%d", result);
        return;
    }
    engine::log("succes:usr");
    if (!isFirstLaunch && isHeldByAnother(save)) {
        // Every statement would wait out the lock again, and fail.
        engine::log("usr: the save is locked by another program; the game runs without it");
        save.close();
        return;
    }
    if (!isFirstLaunch && !isUnfinished(save)) {
        addMissingLevelRows(save, levels);
        if (!save.exec(GrantedRecords::kCreateTable)) {
            engine::log("usr: no table of granted records: %s", save.errorMessage().c_str());
        }
        return;
    }
    if (!isFirstLaunch && hasLevelRows(save)) {
        // The player's progress stays; only the values start afresh.
        engine::log("usr: the save holds no values; they are written again and its level rows kept");
        create(save, levels, kCreateInfoTable);
        return;
    }
    if (!isFirstLaunch) {
        engine::log("usr: the save holds no values, it is created again");
        remove(save, path);
        openSave(save, path, SqliteDatabase::OpenMode::ReadWriteCreate);
    }
    engine::log("Create DB");
    if (!createWhole(save, levels, path)) {
        remove(save, path);
        engine::log("usr: the unfinished save was removed; the next launch creates it again");
    }
}

bool PlayerSaveFile::isHeldByAnother(const SqliteDatabase& save)
{
    SqliteStatement probe(save, "SELECT count(*) FROM sqlite_master");
    probe.step();
    const int result = sqlite3_errcode(save.handle());
    return result == SQLITE_BUSY || result == SQLITE_LOCKED;
}

// A launch that died while creating the save leaves a file without its
// values; a damaged file is not that, and is left alone.
bool PlayerSaveFile::isUnfinished(const SqliteDatabase& save)
{
    SqliteStatement count(save, "SELECT count(*) FROM tb_info");
    if (!count.isValid()) {
        return sqlite3_errcode(save.handle()) == SQLITE_ERROR;  // no such table
    }
    return count.step() && count.columnInt(0) == 0;
}

bool PlayerSaveFile::hasLevelRows(const SqliteDatabase& save)
{
    SqliteStatement count(save, "SELECT count(*) FROM tb_map");
    return count.step() && count.columnInt(0) > 0;
}

// Tables, values and level rows in one transaction: a failure leaves no
// half-made save behind once the file is removed.
bool PlayerSaveFile::create(SqliteDatabase& save, const SqliteDatabase& levels, const char* tables)
{
    SqliteTransaction transaction(save);
    if (!transaction.hasBegun() || !save.exec(tables) || !save.exec(GrantedRecords::kCreateTable)) {
        engine::log("create db err %s", save.errorMessage().c_str());
        return false;
    }
    SqliteStatement insert(save, "INSERT INTO tb_info (value, key, id) VALUES (?, ?, ?)");
    for (const InfoRow& row : kInfoRows) {
        insert.reset();
        insert.bindBlob(1, GameUtil::encode(valueOf(row)));
        insert.bindBlob(2, GameUtil::encode(row.key));
        insert.bindInt(3, row.id);
        if (!insert.run()) {
            engine::log("create db err %s", save.errorMessage().c_str());
            return false;
        }
    }
    if (!addMissingLevelRows(save, levels)) {
        return false;
    }
    if (!transaction.commit()) {
        engine::log("create db err %s", save.errorMessage().c_str());
        return false;
    }
    return true;
}

bool PlayerSaveFile::createWhole(SqliteDatabase& save, const SqliteDatabase& levels, const std::string& path)
{
    SqliteDatabase building;
    std::string image;
    if (building.open(":memory:", SqliteDatabase::OpenMode::ReadWriteCreate) != SQLITE_OK ||
        !create(building, levels, kCreateTables) || !fileImageOf(building, image)) {
        return false;
    }
    save.close();
    const bool isWritten = engine::FileUtils::getInstance()->writeDataToFile(image, path);
    openSave(save, path, SqliteDatabase::OpenMode::ReadWrite);
    return isWritten && save.isOpen();
}

bool PlayerSaveFile::fileImageOf(const SqliteDatabase& database, std::string& image)
{
    sqlite3_int64 size = 0;
    unsigned char* bytes = sqlite3_serialize(database.handle(), "main", &size, 0);
    if (bytes == nullptr) {
        engine::log("create db err: the new save cannot be serialized");
        return false;
    }
    image.assign(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size));
    sqlite3_free(bytes);
    return true;
}

void PlayerSaveFile::remove(SqliteDatabase& save, const std::string& path)
{
    save.close();
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
        std::remove((path + suffix).c_str());
    }
}

// One locked, unplayed row for every level of the level database that the
// save lacks: all of them at the first launch, new levels after an update.
bool PlayerSaveFile::addMissingLevelRows(SqliteDatabase& save, const SqliteDatabase& levels)
{
    SqliteStatement levelNumbers(levels, "SELECT level_num FROM tb_map ORDER BY level_num");
    if (!levelNumbers.isValid()) {
        engine::log("usr: level rows not added, the level database cannot be read");
        return false;
    }
    std::set<int> saved;
    SqliteStatement savedLevels(save, "SELECT level_num FROM tb_map");
    while (savedLevels.step()) {
        saved.insert(SaveValue::toInt(savedLevels.columnBlob(0)));
    }
    if (savedLevels.hasFailed()) {
        // Rows it could not see would be added twice.
        engine::log("usr: level rows not added, the save cannot be read: %s", save.errorMessage().c_str());
        return false;
    }
    SqliteTransaction transaction(save);
    // Every row but the level number holds one of these two.
    const std::string zero = SaveValue::ofInt(0);
    const std::string one = SaveValue::ofInt(1);
    SqliteStatement insert(save,
                           "INSERT INTO tb_map (locked, level_num, best_score, last_score, current_star)"
                           " VALUES (?, ?, ?, ?, ?)");
    while (levelNumbers.step()) {
        const int level = levelNumbers.columnInt(0);
        if (saved.count(level) != 0) {
            continue;
        }
        insert.reset();
        insert.bindBlob(1, level == 1 ? zero : one);
        insert.bindBlob(2, SaveValue::ofInt(level));
        insert.bindBlob(3, zero);
        insert.bindBlob(4, zero);
        insert.bindBlob(5, zero);
        if (!insert.run()) {
            engine::log("usr: level %d not added: %s", level, save.errorMessage().c_str());
            return false;
        }
    }
    if (levelNumbers.hasFailed()) {
        engine::log("usr: level rows not added, the level database cannot be read");
        return false;
    }
    return transaction.commit();
}
