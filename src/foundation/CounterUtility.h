#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "foundation/CellData.h"

class SqliteDatabase;

// The save-database service. It owns the read-only level database "db" and
// the player save "usr" (every key and value an encrypted blob), keeps the
// player's stock as in-memory properties that only explicit saves write back,
// hands out level records, and holds the counters of the running level.
// Main thread only.
class CounterUtility : public engine::Ref {
public:
    // Made on first use: opens both databases, creating the save on the first
    // launch. Never null.
    static CounterUtility* getInstance();
    // Frees the service at shutdown and closes both files; the next
    // getInstance opens them again.
    static void destroyInstance();

    // Star totals that open the gates at levels 25, 50, 75 and 100.
    static constexpr int starsRequiredForGate[4] = {50, 106, 172, 259};

    ~CounterUtility() override;

    // Memory only: a caller persists a value with setvalue, saveHeartInfo,
    // savePropInfo or saveData.
    virtual int getCurrentGold() const { return currentGold_; }
    virtual void setCurrentGold(int value) { currentGold_ = value; }
    virtual int getCurrentHeart() const { return currentHeart_; }
    virtual void setCurrentHeart(int value) { currentHeart_ = value; }
    virtual int getCurrentBoom() const { return currentBoom_; }
    virtual void setCurrentBoom(int value) { currentBoom_ = value; }
    virtual int getCurrentColor() const { return currentColor_; }
    virtual void setCurrentColor(int value) { currentColor_ = value; }
    virtual int getCurrentMock() const { return currentMock_; }
    virtual void setCurrentMock(int value) { currentMock_ = value; }
    virtual int getGameBoom() const { return gameBoom_; }
    virtual void setGameBoom(int value) { gameBoom_ = value; }
    virtual int getGameColor() const { return gameColor_; }
    virtual void setGameColor(int value) { gameColor_ = value; }
    virtual int getGameMock() const { return gameMock_; }
    virtual void setGameMock(int value) { gameMock_ = value; }
    virtual int getLastTime() const { return lastTime_; }
    virtual void setLastTime(int value) { lastTime_ = value; }
    virtual int getHeartTime() const { return heartTime_; }
    // False when the hearts or their time could not be read from the save at
    // the last load: the values above are then no account of the player's.
    virtual bool isHeartStateRead() const { return isHeartStateRead_; }
    virtual void setHeartTime(int value) { heartTime_ = value; }
    virtual int getMaxHeartCount() const { return maxHeartCount_; }
    virtual void setMaxHeartCount(int value) { maxHeartCount_ = value; }
    virtual int getGiveHearts() const { return giveHearts_; }
    virtual void setGiveHearts(int value) { giveHearts_ = value; }
    virtual int getStarAllCount() const { return starAllCount_; }
    virtual void setStarAllCount(int value) { starAllCount_ = value; }

    // Stored values by key. A key without a row, or a value that does not
    // decode, reads as 0 or ""; storing under a key without a row changes nothing.
    int getValueOf(const std::string& key) const;
    // The same; `isRead` turns false when the save cannot be read, lacks the
    // key or holds a value that does not decode.
    int getValueOf(const std::string& key, bool& isRead) const;
    std::string getTextValueOf(const std::string& key) const;
    // False, with a log line, when the value could not be stored (a full or
    // read-only disk).
    bool setvalue(int value, const std::string& key);
    bool setTextValue(const std::string& text, const std::string& key);
    struct StoredMark {
        std::string key;
        int value;
    };
    // Runs `change` within one transaction of the save and stores the values
    // it gives back in the same one: true only when every store made within
    // it, and its commit, succeeded; otherwise the save is left as it was.
    // A grant answering queued records names them (`grantedRecordIds`): the
    // save then keeps that it took their grants in the same transaction.
    bool storeAsOne(const std::function<std::vector<StoredMark>()>& change,
                    const std::vector<std::string>& grantedRecordIds = {});
    // True when the save took the grant of this queued record.
    bool holdsGrantedRecord(const std::string& recordId) const;
    // The queue was stored holding only these records: the marks of the
    // others' grants are of no more use.
    void forgetGrantedRecordsBut(const std::vector<std::string>& heldIds);
    // CurrentHeart, LastTime, HeartTime.
    void saveHeartInfo();
    // CurrentBoom, CurrentColor, CurrentMock; not the gold.
    void savePropInfo();

    bool getNoviceGift() const { return noviceGift_ != 0; }
    void hasGetNoviceGift();
    bool getNewGuideGift() const { return newGuideGift_ != 0; }
    void hasGetNewGuideGift();
    bool getItemGift() const { return itemGift_ != 0; }
    void hasGetItemGift();
    void hasNotGetItemGift();
    // Win screens left until the next rewarded-video offer; the setter stores it.
    int getVideoGift() const { return videoGift_; }
    void setVideoGift(int count);

    // The pending rewarded-video purpose: 0 none, 1 unused, 2 level-entry
    // gold, 3 in-level gold, 4 in-level item. Each of these sets it.
    void isVideoUpPersent() { videoUpPurpose_ = 1; }
    void isVideoUpGold() { videoUpPurpose_ = 2; }
    void isVideoUpGoldInGame() { videoUpPurpose_ = 3; }
    void isVideoUpItemInGame() { videoUpPurpose_ = 4; }
    void isNotVideoUpPersent() { videoUpPurpose_ = 0; }
    int getVideoUpPersent() const { return videoUpPurpose_; }

    // The level-entry dialog's working copy of the gold; memory only.
    void setEnterGoldNum(int gold) { enterGoldNum_ = gold; }
    int getEnterGoldNum() const { return enterGoldNum_; }
    // Gold won in the running level (5 per gold ball); memory only.
    void setNowGetCoinNum(int gold) { nowGetCoinNum_ = gold; }
    int getNowGetCoinNum() const { return nowGetCoinNum_; }

    // Seven-day sign-in: today's day index 0 to 6 and one mark per day.
    int getSigninDay() const;
    void setSigninDay(int day);
    bool getHasSignin(int day) const;
    void setHasSignin(int day);
    void setNotSignin(int day);
    // Clears showSignin when today is already signed; returns whether it is.
    bool ifShowSigninLayer();

    // The longest user or device id kept; a longer one is refused with a log line.
    static constexpr int kMaxIdLength = 128;
    std::string getUserId() const;
    void setUserId(const std::string& userId);
    std::string getDeviceId() const;
    void setDeviceId(const std::string& deviceId);

    // Level records. The record is new; the caller holds its only reference.
    engine::RefPtr<CellData> getCellInfoOf(int level) const;
    // Rows of the level database; 0 when it cannot be read.
    int getLevelNum() const;
    // Stores the running level's score and stars when it was won.
    void savePlayScore();
    // Unlocks the level unless its star gate is closed, then opens every
    // gate that has become due.
    void unlockLevel(int level);
    bool isLockedLevel(int level) const;
    int getMaxUnlockLevel() const;
    // Sums the stars of every level into StarAllCount and returns it.
    int getStarCount();
    void buyThreeStar(int level, int score);

    // Round counters.
    // Zeroes the counters of the running level and reloads the stored properties.
    void roundInfoclear();
    void comboLevelPlus();
    void rebound() { ++reboundCount; }
    void hitInfoClear();
    bool canputSP() const;
    // Keeps the record as the running level's; the record held before is released.
    void setCurrentRoundInfo(engine::RefPtr<CellData> record);
    // Adds the running level's totals to the lifetime statistics (once per
    // level, however often it is called) and stores the properties.
    void saveData();

    int roundScore = 0;
    int clearPercent = 0;  // 0 to 100; exactly 100 means won
    int roundBubbleDestroy = 0;
    int roundBullet = 0;
    int roundGoodBullet = 0;
    int roundBestComboScore = 0;
    int spDealtCount = 0;
    int comboLevel = 0;  // 0 to 5
    int reboundCount = 0;
    int hitInfo = 0;  // score of the current shot
    bool showNoviceGift = true;
    bool showSignin = true;
    int nextSpecialFlag = 0;  // 1 after a shot reached combo 4, 2 after combo 5
    int roundPhase = 0;       // 0 normal, 1 danger zone, 3 no colour left to deal
    CellData* currentRoundInfo = nullptr;

private:
    // What saveData has already added to the lifetime totals for the running level.
    struct SavedRoundTotals {
        int bubbleDestroy = 0;
        int bullet = 0;
        int goodBullet = 0;
        bool hasPlayTime = false;
    };
    struct StoredValue {
        int value;
        const char* key;
    };

    CounterUtility();
    void init();
    void openLevelDatabase();
    void loadProperties();
    // The blob of the key's last row; `hasRow` is false when there is none or
    // the save cannot be read.
    std::string storedBlobOf(const std::string& key, bool& hasRow) const;
    void addToStoredTotal(const char* key, int amount);
    // Every value under its key, in one transaction.
    void storeTogether(std::initializer_list<StoredValue> values);
    // The in-memory property and its stored value at once.
    void keepAndStore(int& property, int value, const char* key);
    void addPlayTime();
    void setLevelLocked(int level, bool locked);
    bool readLevelProgress(int level, CellData& record) const;
    std::string savePath() const;

    SavedRoundTotals savedRoundTotals_;
    std::int64_t lastSaveSeconds_ = 0;
    // Holds the reference of currentRoundInfo, which stays a plain pointer for
    // the screens that read it.
    engine::RefPtr<CellData> roundInfoOwner_;

    int currentGold_ = 0;
    int currentHeart_ = 0;
    int currentBoom_ = 0;
    int currentColor_ = 0;
    int currentMock_ = 0;
    int gameBoom_ = 0;
    int gameColor_ = 0;
    int gameMock_ = 0;
    int lastTime_ = 0;
    int heartTime_ = 0;
    bool isHeartStateRead_ = false;
    int maxHeartCount_ = 0;
    int giveHearts_ = 0;
    int starAllCount_ = 0;

    int noviceGift_ = 0;
    int newGuideGift_ = 0;
    int itemGift_ = 0;
    int videoGift_ = 0;
    int videoUpPurpose_ = 0;
    int enterGoldNum_ = 0;
    int nowGetCoinNum_ = 0;

    // Within storeAsOne: false once any store made within it has failed.
    bool isStoringAsOne_ = false;
    bool haveAllStored_ = true;

    std::unique_ptr<SqliteDatabase> levelDatabase_;
    std::unique_ptr<SqliteDatabase> saveDatabase_;
};
