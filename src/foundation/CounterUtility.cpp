/*
 * Holds the player's counters, the running level's totals and the level progress, and moves them
 * between memory and the save file "usr"; level definitions come from a second database, "db". The
 * init method opens both, then roundInfoclear zeroes the round and has loadProperties copy the
 * saved values into the fields. Single values pass through getValueOf and setvalue, which decode
 * and encode the tb_info entries, while level progress sits in tb_map as SaveValue blobs. A
 * changed field reaches the file when one of the save methods runs, so roundInfoclear, which
 * reloads the fields, drops what was not stored before it.
 */
#include "foundation/CounterUtility.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <utility>

#include <sqlite3.h>

#include "foundation/CellData.h"
#include "foundation/GameConstants.h"
#include "foundation/GameUtil.h"
#include "foundation/GrantedRecords.h"
#include "foundation/PlayerSaveFile.h"
#include "foundation/SaveValue.h"
#include "foundation/SqliteDatabase.h"
#include "foundation/SqliteStatement.h"
#include "foundation/SqliteTransaction.h"
#include "engine/Clock.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace {

CounterUtility* instance = nullptr;

// Lower bound for the heart maximum in loadProperties: a missing entry, which reads as 0, still
// gives 15, and a stored 20 stays 20.
constexpr int kFullHearts = 15;

// Three numbers of three characters each; a piece the text does not reach reads as 0.
void readSpecialRates(const std::string& text, float (&rates)[3])
{
    for (std::size_t i = 0; i < 3; ++i) {
        const std::size_t start = 3 * i;
        const std::string piece = start < text.size() ? text.substr(start, 3) : "";
        rates[i] = std::strtof(piece.c_str(), nullptr);
    }
}

// Stars earned by a best score, never fewer than the level had.
int starsFor(const CellData& record)
{
    // Runs from three stars down, so the highest match wins. With thresholds 100, 200 and 300, a
    // best score of 150 earns one star, but a record that already has two returns at the second
    // pass through its currentStar.
    for (int stars = 3; stars >= 1; --stars) {
        const int needed = stars == 3 ? record.cScore : stars == 2 ? record.bScore : record.aScore;
        if (record.bestScore >= needed || record.currentStar == stars) {
            return stars;
        }
    }
    return 0;
}

bool isAcceptableId(const std::string& id, const char* what)
{
    // The size is in bytes, so an id with multi-byte characters reaches the limit sooner. An id of
    // exactly kMaxIdLength passes.
    if (id.size() > CounterUtility::kMaxIdLength) {
        engine::log("%s: %zu characters, at most %d are kept", what, id.size(), CounterUtility::kMaxIdLength);
        return false;
    }
    return true;
}

}  // namespace

CounterUtility* CounterUtility::getInstance()
{
    if (instance == nullptr) {
        // The pointer is set before init runs, so a getInstance call made during init gets this
        // object and does not start a second one.
        instance = new CounterUtility();
        instance->init();
    }
    return instance;
}

void CounterUtility::destroyInstance()
{
    if (instance != nullptr) {
        // Gives up the instance's own reference. Clearing the pointer makes the next getInstance
        // build a new object, which opens both databases and loads the values again.
        instance->release();
        instance = nullptr;
    }
}

CounterUtility::CounterUtility() = default;

CounterUtility::~CounterUtility() = default;

// The order matters: the level database is opened first because opening the save takes it as an
// argument, and roundInfoclear comes last because it ends in loadProperties, which reads the save.
// The clock is noted in between as the starting point for the first play time.
void CounterUtility::init()
{
    openLevelDatabase();
    saveDatabase_ = std::make_unique<SqliteDatabase>();
    PlayerSaveFile::open(*saveDatabase_, *levelDatabase_, savePath());
    lastSaveSeconds_ = engine::Clock::nowSeconds();
    roundInfoclear();
}

std::string CounterUtility::savePath() const
{
    return engine::FileUtils::getInstance()->getWritablePath() + "usr";
}

// Read-only and never created: a missing level database is an installation
// fault to report, not an empty file to leave behind.
void CounterUtility::openLevelDatabase()
{
    levelDatabase_ = std::make_unique<SqliteDatabase>();
    const std::string path = engine::FileUtils::getInstance()->getWritablePath() + "db";
    const int result = levelDatabase_->open(path, SqliteDatabase::OpenMode::ReadOnly);
    // On failure levelDatabase_ still points to an object that is not open, so later queries have
    // something to run against; getLevelNum then returns 0.
    if (result != SQLITE_OK) {
        engine::log("error:%d", result);
        engine::log("open db is fail!");
        return;
    }
    engine::log("succes:db");
}

void CounterUtility::loadProperties()
{
    currentBoom_ = getValueOf("CurrentBoom");
    currentColor_ = getValueOf("CurrentColor");
    currentMock_ = getValueOf("CurrentMock");
    currentGold_ = getValueOf("CurrentGold");
    // One flag runs through the reads of the heart count and its two times and turns false if one
    // of them has no readable entry. A stored 0 hearts can thus be told from a count that could
    // not be read, since both come back as 0.
    bool isHeartStateRead = true;
    currentHeart_ = getValueOf("CurrentHeart", isHeartStateRead);
    gameBoom_ = getValueOf("GameBoom");
    gameColor_ = getValueOf("GameColor");
    gameMock_ = getValueOf("GameMock");
    lastTime_ = getValueOf("LastTime", isHeartStateRead);
    heartTime_ = getValueOf("HeartTime", isHeartStateRead);
    isHeartStateRead_ = isHeartStateRead;
    maxHeartCount_ = std::max(getValueOf("MaxHeartCount"), kFullHearts);
    noviceGift_ = getValueOf("NoviceGift");
    newGuideGift_ = getValueOf("NewGuideGift");
    itemGift_ = getValueOf("ItemGift");
    videoGift_ = getValueOf("VideoGift");
    // Called for its side effect: it refreshes starAllCount_, which unlockLevel compares with the
    // gates.
    getStarCount();
    if (showSignin) {
        ifShowSigninLayer();
    }
}

int CounterUtility::getValueOf(const std::string& key) const
{
    bool isRead = true;
    return getValueOf(key, isRead);
}

int CounterUtility::getValueOf(const std::string& key, bool& isRead) const
{
    bool hasRow = false;
    const std::string text = GameUtil::decode(storedBlobOf(key, hasRow));
    // The flag is combined with its earlier value, not replaced, so several reads can share it.
    // The caller has to set it to true before the first of them.
    isRead = isRead && hasRow && !text.empty();
    return SaveValue::leadingInt(text);
}

std::string CounterUtility::getTextValueOf(const std::string& key) const
{
    bool hasRow = false;
    return GameUtil::decode(storedBlobOf(key, hasRow));
}

// Keys are stored encoded, so the lookup encodes the name the same way and binds it as a blob;
// SQLite does not treat a text and a blob as equal even when their bytes match. If stepping fails
// after a row was found, hasRow ends false although the blob is still returned.
std::string CounterUtility::storedBlobOf(const std::string& key, bool& hasRow) const
{
    SqliteStatement select(*saveDatabase_, "SELECT value FROM tb_info WHERE key = ?");
    select.bindBlob(1, GameUtil::encode(key));
    std::string blob;
    hasRow = false;
    while (select.step()) {
        blob = select.columnBlob(0);  // the last row wins
        hasRow = true;
    }
    hasRow = hasRow && !select.hasFailed();
    return blob;
}

bool CounterUtility::setvalue(int value, const std::string& key)
{
    return setTextValue(std::to_string(value), key);
}

// Common path for the tb_info writes, whether number or text. Each failure also lowers
// haveAllStored_, which lets storeAsOne notice a failed write deep inside its callback even when
// the code there ignores the result.
bool CounterUtility::setTextValue(const std::string& text, const std::string& key)
{
    const std::string blob = GameUtil::encode(text);
    if (blob.empty()) {
        haveAllStored_ = false;
        return false;  // refused, and logged, by the encoder
    }
    // UPDATE changes existing rows and adds none, so a new key needs its row in tb_info before it
    // can be stored here.
    SqliteStatement update(*saveDatabase_, "UPDATE tb_info SET value = ? WHERE key = ?");
    update.bindBlob(1, blob);
    update.bindBlob(2, GameUtil::encode(key));
    if (!update.run()) {
        engine::log("usr: \"%s\" not stored: %s", key.c_str(), saveDatabase_->errorMessage().c_str());
        haveAllStored_ = false;
        return false;
    }
    return true;
}

// Runs the callback inside one transaction, then writes the marks it returns and the granted
// record ids. The commit is attempted if the transaction began and every setvalue, setTextValue
// and record write reported success. On false, fields the callback changed in memory are not put
// back here; that is left to the caller.
bool CounterUtility::storeAsOne(const std::function<std::vector<StoredMark>()>& change,
                                const std::vector<std::string>& grantedRecordIds)
{
    // The nested call is turned away before it touches haveAllStored_, because resetting that flag
    // would erase a failure the outer call has already noted.
    if (isStoringAsOne_) {
        engine::log("usr: a store as one within another is refused");
        return false;
    }
    SqliteTransaction transaction(*saveDatabase_);
    isStoringAsOne_ = true;
    // Has to be set before the callback runs, as the writes made in it can lower the flag.
    // Starting from hasBegun means that a transaction that did not begin also ends in false.
    haveAllStored_ = transaction.hasBegun();
    for (const StoredMark& mark : change()) {
        setvalue(mark.value, mark.key);
    }
    for (const std::string& recordId : grantedRecordIds) {
        if (!GrantedRecords::keep(*saveDatabase_, recordId)) {
            haveAllStored_ = false;
        }
    }
    isStoringAsOne_ = false;
    return haveAllStored_ && transaction.commit();
}

bool CounterUtility::holdsGrantedRecord(const std::string& recordId) const
{
    return GrantedRecords::holds(*saveDatabase_, recordId);
}

void CounterUtility::forgetGrantedRecordsBut(const std::vector<std::string>& heldIds)
{
    GrantedRecords::forgetAllBut(*saveDatabase_, heldIds);
}

void CounterUtility::storeTogether(std::initializer_list<StoredValue> values)
{
    SqliteTransaction transaction(*saveDatabase_);
    for (const StoredValue& stored : values) {
        setvalue(stored.value, stored.key);
    }
    transaction.commit();
}

// Memory changes first and keeps the new value even if the write fails; setTextValue logs a failed
// update, but this method returns nothing to its caller.
void CounterUtility::keepAndStore(int& property, int value, const char* key)
{
    property = value;
    setvalue(value, key);
}

void CounterUtility::saveHeartInfo()
{
    // The count and its two times belong together, since loadProperties reads them as one state.
    // Sharing a transaction keeps an interruption between the writes from leaving a new count
    // beside old times.
    storeTogether({{currentHeart_, "CurrentHeart"}, {lastTime_, "LastTime"}, {heartTime_, "HeartTime"}});
}

void CounterUtility::savePropInfo()
{
    storeTogether({{currentBoom_, "CurrentBoom"}, {currentColor_, "CurrentColor"}, {currentMock_, "CurrentMock"}});
}

void CounterUtility::hasGetNoviceGift()
{
    keepAndStore(noviceGift_, 0, "NoviceGift");
}

void CounterUtility::hasGetNewGuideGift()
{
    keepAndStore(newGuideGift_, 0, "NewGuideGift");
}

void CounterUtility::hasGetItemGift()
{
    keepAndStore(itemGift_, 0, "ItemGift");
}

void CounterUtility::hasNotGetItemGift()
{
    keepAndStore(itemGift_, 1, "ItemGift");
}

void CounterUtility::setVideoGift(int count)
{
    keepAndStore(videoGift_, count, "VideoGift");
}

int CounterUtility::getSigninDay() const
{
    return getValueOf("SigninDay");
}

void CounterUtility::setSigninDay(int day)
{
    setvalue(day, "SigninDay");
}

bool CounterUtility::getHasSignin(int day) const
{
    // Each day has its own entry: day 3 is kept under "Signin3". A day without an entry reads as 0
    // and counts as not signed.
    return getValueOf("Signin" + std::to_string(day)) != 0;
}

void CounterUtility::setHasSignin(int day)
{
    setvalue(1, "Signin" + std::to_string(day));
}

void CounterUtility::setNotSignin(int day)
{
    setvalue(0, "Signin" + std::to_string(day));
}

// Returns true when the current day is already signed, which is the case where showSignin is
// switched off. It does not switch showSignin on again, so that is up to other code.
bool CounterUtility::ifShowSigninLayer()
{
    const bool isSigned = getHasSignin(getSigninDay());
    if (isSigned) {
        showSignin = false;
    }
    return isSigned;
}

std::string CounterUtility::getUserId() const
{
    return getTextValueOf("UserId");
}

void CounterUtility::setUserId(const std::string& userId)
{
    if (isAcceptableId(userId, "user id")) {
        setTextValue(userId, "UserId");
    }
}

std::string CounterUtility::getDeviceId() const
{
    return getTextValueOf("DeviceId");
}

void CounterUtility::setDeviceId(const std::string& deviceId)
{
    if (isAcceptableId(deviceId, "device id")) {
        setTextValue(deviceId, "DeviceId");
    }
}

// Builds a new record on each call from two sources: the definition by plain integer from the
// level database, then the progress by encoded level number from the save. A level found in
// neither still yields a record, with levelNum set and the other fields at their defaults.
engine::RefPtr<CellData> CounterUtility::getCellInfoOf(int level) const
{
    auto record = engine::RefPtr<CellData>::adopt(new CellData());
    record->levelNum = level;
    SqliteStatement definition(*levelDatabase_,
                               "SELECT map_name, b_score, c_score, SPrate, SPnum, a_score, boss_blood"
                               " FROM tb_map WHERE level_num = ?");
    definition.bindInt(1, level);
    while (definition.step()) {
        record->mapName = definition.columnText(0);
        record->bScore = definition.columnInt(1);
        record->cScore = definition.columnInt(2);
        readSpecialRates(definition.columnText(3), record->spRate);
        record->spNum = definition.columnInt(4);
        record->aScore = definition.columnInt(5);
        record->bossBlood = definition.columnInt(6);
    }
    readLevelProgress(level, *record);
    return record;
}

// Leaves the record untouched and returns false when the save has no row for the level, so callers
// see whatever the record held before.
bool CounterUtility::readLevelProgress(int level, CellData& record) const
{
    SqliteStatement progress(*saveDatabase_,
                             "SELECT best_score, last_score, current_star, locked FROM tb_map WHERE level_num = ?");
    progress.bindBlob(1, SaveValue::ofInt(level));
    bool hasRow = false;
    while (progress.step()) {
        record.bestScore = SaveValue::toInt(progress.columnBlob(0));
        record.lastScore = SaveValue::toInt(progress.columnBlob(1));
        record.currentStar = SaveValue::toInt(progress.columnBlob(2));
        record.locked = SaveValue::toInt(progress.columnBlob(3)) != 0;
        hasRow = true;
    }
    return hasRow;
}

int CounterUtility::getLevelNum() const
{
    SqliteStatement count(*levelDatabase_, "SELECT count(*) FROM tb_map");
    // A count query yields one row even for an empty table, so a step without a row means an error
    // and not zero levels.
    if (!count.step()) {
        const int code = levelDatabase_->isOpen() ? sqlite3_errcode(levelDatabase_->handle()) : SQLITE_CANTOPEN;
        engine::log("get Level Num error : %d", code);
        engine::log("select error [getLevelNum]");
        return 0;
    }
    return count.columnInt(0);
}

void CounterUtility::savePlayScore()
{
    // A level that was not fully cleared leaves its stored scores and stars as they were.
    if (clearPercent != 100 || currentRoundInfo == nullptr) {
        return;
    }
    CellData& record = *currentRoundInfo;
    record.lastScore = roundScore;
    // Has to come before starsFor, which judges by the best score. With a best of 250 and a round
    // of 180, lastScore becomes 180 while the stars still follow 250.
    record.bestScore = std::max(record.bestScore, roundScore);
    record.currentStar = starsFor(record);
    SqliteStatement update(*saveDatabase_,
                           "UPDATE tb_map SET last_score = ?, best_score = ?, current_star = ? WHERE level_num = ?");
    update.bindBlob(1, SaveValue::ofInt(record.lastScore));
    update.bindBlob(2, SaveValue::ofInt(record.bestScore));
    update.bindBlob(3, SaveValue::ofInt(record.currentStar));
    update.bindBlob(4, SaveValue::ofInt(record.levelNum));
    if (!update.run()) {
        engine::log("usr: level %d not stored: %s", record.levelNum, saveDatabase_->errorMessage().c_str());
    }
}

void CounterUtility::setLevelLocked(int level, bool locked)
{
    SqliteStatement update(*saveDatabase_, "UPDATE tb_map SET locked = ? WHERE level_num = ?");
    update.bindBlob(1, SaveValue::ofInt(locked ? 1 : 0));
    update.bindBlob(2, SaveValue::ofInt(level));
    if (!update.run()) {
        engine::log("usr: level %d not unlocked: %s", level, saveDatabase_->errorMessage().c_str());
    }
}

// Every kLevelsPerWorld-th level, up to the fourth, is a gate that also needs a star total. The
// total is the one cached by the last getStarCount, so after stars change that has to run first
// for the new ones to count here.
void CounterUtility::unlockLevel(int level)
{
    const int gate = level / kLevelsPerWorld;
    const bool isGateLevel = level > 0 && level % kLevelsPerWorld == 0 && gate <= 4;
    // A gate short of stars ends the call before anything is written. Other levels go straight on
    // to be unlocked.
    if (isGateLevel && starAllCount_ < starsRequiredForGate[gate - 1]) {
        return;
    }
    setLevelLocked(level, false);
    // Unlocking a level, or stars earned since, may have made a gate ready. Gates are tried in
    // order, and the walk ends at the first one that lacks stars or whose preceding level is still
    // locked, so later gates are not looked at.
    for (int k = 1; k <= 4; ++k) {
        const int gateLevel = kLevelsPerWorld * k;
        if (starAllCount_ < starsRequiredForGate[k - 1] || isLockedLevel(gateLevel - 1)) {
            return;
        }
        setLevelLocked(gateLevel, false);
    }
}

// A level without a row in the save keeps the record's default and so counts as unlocked.
bool CounterUtility::isLockedLevel(int level) const
{
    CellData record;
    readLevelProgress(level, record);
    return record.locked;
}

int CounterUtility::getMaxUnlockLevel() const
{
    SqliteStatement count(*saveDatabase_, "SELECT count(*) FROM tb_map WHERE locked = ?");
    // Bound as an encoded 0, the same form setLevelLocked writes; a plain integer would not equal
    // the stored blob. The result is a number of unlocked rows, not the highest level number among
    // them.
    count.bindBlob(1, SaveValue::ofInt(0));
    return count.step() ? count.columnInt(0) : 0;
}

int CounterUtility::getStarCount()
{
    SqliteStatement stars(*saveDatabase_, "SELECT current_star FROM tb_map");
    int total = 0;
    while (stars.step()) {
        total += SaveValue::toInt(stars.columnBlob(0));
    }
    starAllCount_ = total;
    return total;
}

// A bought result never lowers the best score the player already made.
void CounterUtility::buyThreeStar(int level, int score)
{
    // Read beforehand to compare best scores: with 900 stored and 700 bought, last_score becomes
    // 700 and best_score stays 900. Just the save is changed; the record in currentRoundInfo and
    // the cached star total keep their values.
    CellData stored;
    readLevelProgress(level, stored);
    SqliteStatement update(*saveDatabase_,
                           "UPDATE tb_map SET current_star = ?, last_score = ?, best_score = ? WHERE level_num = ?");
    update.bindBlob(1, SaveValue::ofInt(3));
    update.bindBlob(2, SaveValue::ofInt(score));
    update.bindBlob(3, SaveValue::ofInt(std::max(stored.bestScore, score)));
    update.bindBlob(4, SaveValue::ofInt(level));
    if (!update.run()) {
        engine::log("usr: three stars of level %d not stored: %s", level, saveDatabase_->errorMessage().c_str());
    }
}

void CounterUtility::roundInfoclear()
{
    roundScore = 0;
    clearPercent = 0;
    roundBubbleDestroy = 0;
    roundBullet = 0;
    roundGoodBullet = 0;
    roundBestComboScore = 0;
    spDealtCount = 0;
    comboLevel = 0;
    reboundCount = 0;
    hitInfo = 0;
    roundPhase = 0;
    nextSpecialFlag = 0;
    // Has to be reset along with the counters above. If 40 bubbles stayed marked as saved, a new
    // level with 10 would add -30 to the stored total.
    savedRoundTotals_ = SavedRoundTotals();
    loadProperties();
}

void CounterUtility::comboLevelPlus()
{
    // No combo growth in phase 3; otherwise the level rises by one per call and stops at 5.
    if (roundPhase != 3) {
        comboLevel = std::min(comboLevel + 1, 5);
    }
}

void CounterUtility::hitInfoClear()
{
    reboundCount = 0;
    hitInfo = 0;
}

bool CounterUtility::canputSP() const
{
    // The count is compared before dealing, so an spNum of 2 allows it at counts 0 and 1 and
    // refuses it at 2. Without a current record the answer is no.
    return currentRoundInfo != nullptr && spDealtCount < currentRoundInfo->spNum;
}

void CounterUtility::setCurrentRoundInfo(engine::RefPtr<CellData> record)
{
    // The raw pointer is taken before the move, which empties the argument. The owner field keeps
    // the record alive for users of currentRoundInfo, and passing null clears both.
    currentRoundInfo = record.get();
    roundInfoOwner_ = std::move(record);
}

// The fail screen and the way out of a level may both save one level: only
// what the level gained since the last save is added to the totals.
void CounterUtility::saveData()
{
    // Groups the totals and the current values in one transaction. The totals are read back on the
    // same connection, so they include what was written earlier in it.
    SqliteTransaction transaction(*saveDatabase_);
    // If 40 bubbles were destroyed at the first save and 55 at the second, the second adds 15.
    addToStoredTotal("TotalBubbleDestroy", roundBubbleDestroy - savedRoundTotals_.bubbleDestroy);
    addToStoredTotal("TotalBullet", roundBullet - savedRoundTotals_.bullet);
    if (roundBestComboScore > getValueOf("BestComboScore")) {
        setvalue(roundBestComboScore, "BestComboScore");
    }
    addToStoredTotal("TotalGoodBullet", roundGoodBullet - savedRoundTotals_.goodBullet);
    addPlayTime();
    // Moved up after the differences have been used; doing it earlier would make each of them
    // zero.
    savedRoundTotals_.bubbleDestroy = roundBubbleDestroy;
    savedRoundTotals_.bullet = roundBullet;
    savedRoundTotals_.goodBullet = roundGoodBullet;

    setvalue(currentGold_, "CurrentGold");
    setvalue(currentHeart_, "CurrentHeart");
    setvalue(currentColor_, "CurrentColor");
    setvalue(currentBoom_, "CurrentBoom");
    setvalue(currentMock_, "CurrentMock");
    setvalue(gameBoom_, "GameBoom");
    setvalue(gameColor_, "GameColor");
    setvalue(gameMock_, "GameMock");
    setvalue(lastTime_, "LastTime");
    setvalue(heartTime_, "HeartTime");
    setvalue(maxHeartCount_, "MaxHeartCount");
    if (!transaction.commit()) {
        engine::log("usr: level totals not stored: %s", saveDatabase_->errorMessage().c_str());
    }
}

void CounterUtility::addToStoredTotal(const char* key, int amount)
{
    if (amount != 0) {
        // Added in 64 bits and then clamped, since an int sum could overflow: 2147483600 plus 100
        // is stored as 2147483647.
        const long long total = static_cast<long long>(getValueOf(key)) + amount;
        setvalue(static_cast<int>(std::clamp<long long>(total, INT_MIN, INT_MAX)), key);
    }
}

// Whole minutes since the last save or the start-up; a level's first save
// counts at least one.
void CounterUtility::addPlayTime()
{
    const std::int64_t now = engine::Clock::nowSeconds();
    // Integer division drops the started minute: 119 seconds count as 1. The lower bound of 0
    // keeps a clock that was set back from reducing the total.
    std::int64_t minutes = std::max<std::int64_t>(0, (now - lastSaveSeconds_) / 60);
    if (!savedRoundTotals_.hasPlayTime) {
        minutes = std::max<std::int64_t>(minutes, 1);
        savedRoundTotals_.hasPlayTime = true;
    }
    // Moved on at every save, even one that counted no minutes, so the seconds left over do not
    // carry into the next interval.
    lastSaveSeconds_ = now;
    addToStoredTotal("TotalPlayTime", static_cast<int>(std::min<std::int64_t>(minutes, INT_MAX)));
}
