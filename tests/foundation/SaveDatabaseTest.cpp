/*
 * Checks how the CounterUtility service creates, opens, completes and updates its save file. The
 * first getInstance after a destroyInstance acts as a launch: it opens the level database "db" and
 * the save "usr", creates what the save lacks and loads the properties into memory. Tests prepare
 * the folder, launch, change something, and then look at the result through a new launch or
 * straight in the file with SaveFileInspector. Blobs from OpenSslOracle give a measure of the
 * encoding that does not depend on the service.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/CounterUtility.h"
#include "foundation/GameUtil.h"
#include "QfKeys.h"
#include "OpenSslOracle.h"
#include "SaveFileInspector.h"
#include "SaveFolder.h"
#include "SmallDisk.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace {

// One expected row, with key and value as plain text after decoding. The rows are compared by
// position, so the list below must stay in id order. The ids have gaps (there is no 6 or 8), so an
// id cannot be worked out from the position.
struct InitialValue {
    int id;
    const char* key;
    const char* value;
};

// What a new save holds, as the server and old saves know it.
const std::vector<InitialValue> kNewSave = {
    {1, "TotalBubbleDestroy", "0"}, {2, "TotalBullet", "0"},   {3, "TotalPlayTime", "0"},
    {4, "BestComboScore", "0"},     {5, "TotalScore", "0"},    {7, "CurrentBoom", "0"},
    {9, "TotalGoodBullet", "0"},    {10, "CurrentGold", "0"},  {11, "DBVersion", "2"},
    {12, "LastPlayTime", "20111219"}, {13, "LastPlayScore", "0"}, {14, "LastPlayLevel", "1"},
    {15, "CurrentHeart", "15"},     {16, "CurrentColor", "0"}, {17, "CurrentMock", "0"},
    {18, "LastTime", "-1"},         {19, "HeartTime", "0"},    {20, "MaxHeartCount", "0"},
    {21, "NoviceGift", "1"},        {22, "GameBoom", "0"},     {23, "GameColor", "0"},
    {24, "GameMock", "0"},          {25, "Signin0", "0"},      {26, "Signin1", "0"},
    {27, "Signin2", "0"},           {28, "Signin3", "0"},      {29, "Signin4", "0"},
    {30, "Signin5", "0"},           {31, "Signin6", "0"},      {32, "SigninDay", "0"},
    {33, "NewGuideGift", "1"},      {34, "UserId", ""},        {35, "DeviceId", ""},
    {36, "ItemGift", "1"},          {37, "VideoGift", "8"},
};

class SaveDatabaseTest : public ::testing::Test {
protected:
    // Only the level database is written here. The launch is left to each test, so that a test can
    // damage, remove or replace files before the service sees them.
    void SetUp() override { folder_.writeLevelDatabase(numberedLevels(5)); }

    // Closes the service as the shutdown does, so the next call is a new launch.
    void relaunch() { CounterUtility::destroyInstance(); }

    SaveFolder folder_;
};

TEST_F(SaveDatabaseTest, FirstLaunchCreatesEveryValueEncodedWithItsId)
{
    // The capture must exist before getInstance, because the lines checked below are logged while
    // the service is being created.
    engine::LogCapture log;
    CounterUtility::getInstance();
    EXPECT_TRUE(log.contains("succes:db"));
    EXPECT_TRUE(log.contains("succes:usr"));
    EXPECT_TRUE(log.contains("Create DB"));
    relaunch();

    SaveFileInspector save(folder_.file("usr"));
    const std::vector<SaveFileInspector::InfoCell> cells = save.infoCells();
    // An assertion and not an expectation, because the loop indexes kNewSave by the position in
    // cells and a longer result would run past its end.
    ASSERT_EQ(cells.size(), kNewSave.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(cells[i].id, kNewSave[i].id);
        EXPECT_TRUE(cells[i].isEncoded) << kNewSave[i].key;
        EXPECT_EQ(cells[i].key, kNewSave[i].key);
        EXPECT_EQ(cells[i].value, kNewSave[i].value) << kNewSave[i].key;
    }
}

TEST_F(SaveDatabaseTest, FirstLaunchStoresTheGoldenBlobOfFullHearts)
{
    // The expected bytes below hold for one key only, so a build with another key skips the test
    // instead of failing it.
    if (OpenSslOracle::toHex(QfKeys::saveDataKey()) != "000102030405060708090a0b0c0d0e0f") {
        GTEST_SKIP() << "the golden blobs are made under the test builds' save key";
    }
    CounterUtility::getInstance();
    relaunch();
    SaveFileInspector save(folder_.file("usr"));
    // The key blob is the one the oracle makes of "CurrentHeart"; the value must be the blob of "15".
    EXPECT_EQ(OpenSslOracle::toHex(OpenSslOracle::encodeBlob("CurrentHeart", QfKeys::saveDataKey())),
              "9fa6d765b7d6f4addf208589f6795c7d76c158d1f9c63c3d8555f1a9c988cd80");
    // Compares the stored bytes themselves. A test that only wrote and read back through the
    // service would still pass if its encoder and decoder changed together, although existing
    // saves could then no longer be read.
    EXPECT_EQ(OpenSslOracle::toHex(save.rawValueOf("CurrentHeart")), "bbb637c0b9d25acd28ecbf299407d308");
}

TEST_F(SaveDatabaseTest, FirstLaunchMakesOneLockedRowPerLevelButTheFirst)
{
    CounterUtility::getInstance();
    relaunch();
    SaveFileInspector save(folder_.file("usr"));
    const std::vector<SaveFileInspector::LevelCell> rows = save.levelCells();
    ASSERT_EQ(rows.size(), 5u);
    // Row 0 is level 1 and open; rows 1 to 4 are levels 2 to 5 and locked.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_TRUE(rows[i].isEncoded);
        EXPECT_EQ(rows[i].level, static_cast<int>(i) + 1);
        EXPECT_EQ(rows[i].locked, i == 0 ? 0 : 1);
        EXPECT_EQ(rows[i].bestScore, 0);
        EXPECT_EQ(rows[i].lastScore, 0);
        EXPECT_EQ(rows[i].currentStar, 0);
    }
}

TEST_F(SaveDatabaseTest, FirstLaunchReadsTheNewValues)
{
    CounterUtility* save = CounterUtility::getInstance();
    EXPECT_EQ(save->getValueOf("CurrentHeart"), 15);
    EXPECT_EQ(save->getValueOf("VideoGift"), 8);
    EXPECT_EQ(save->getValueOf("NoviceGift"), 1);
    EXPECT_EQ(save->getTextValueOf("UserId"), "");
    EXPECT_EQ(save->getCurrentHeart(), 15);
    // The file holds "0" for MaxHeartCount, as kNewSave shows. The 15 comes from the lower bound
    // applied when the value is loaded.
    EXPECT_EQ(save->getMaxHeartCount(), 15);
    EXPECT_TRUE(save->getNoviceGift());
    EXPECT_TRUE(save->getNewGuideGift());
    EXPECT_TRUE(save->getItemGift());
    EXPECT_EQ(save->getVideoGift(), 8);
    EXPECT_EQ(save->getMaxUnlockLevel(), 1);
    EXPECT_TRUE(save->showNoviceGift);
    EXPECT_TRUE(save->showSignin);
}

TEST_F(SaveDatabaseTest, SecondLaunchOpensTheSaveAndReadsBackWhatWasStored)
{
    CounterUtility* first = CounterUtility::getInstance();
    first->setvalue(1234, "CurrentGold");
    first->setUserId("u-42");
    first->hasGetNoviceGift();
    first->setVideoGift(3);
    // Drops everything held in memory, so the values read below can only come from the file.
    relaunch();

    engine::LogCapture log;
    CounterUtility* second = CounterUtility::getInstance();
    EXPECT_TRUE(log.contains("succes:usr"));
    EXPECT_FALSE(log.contains("Create DB"));
    EXPECT_EQ(second->getCurrentGold(), 1234);
    EXPECT_EQ(second->getUserId(), "u-42");
    EXPECT_FALSE(second->getNoviceGift());
    EXPECT_EQ(second->getVideoGift(), 3);
    EXPECT_EQ(SaveFileInspector(folder_.file("usr")).valueOf("CurrentGold"), "1234");
}

TEST_F(SaveDatabaseTest, MissingLevelDatabaseIsReportedAndNotCreated)
{
    // Takes away the database that SetUp wrote. SQLite creates a missing file by default when it
    // opens one, so the check that "db" is still absent shows that the service opens it without
    // that.
    std::remove(folder_.file("db").c_str());
    engine::LogCapture log;
    CounterUtility* save = CounterUtility::getInstance();
    EXPECT_TRUE(log.contains("open db is fail!"));
    EXPECT_FALSE(folder_.exists("db"));
    EXPECT_EQ(save->getLevelNum(), 0);
    EXPECT_TRUE(log.contains("get Level Num error : "));
}

TEST_F(SaveDatabaseTest, FailedFirstLaunchLeavesNoSaveAndTheNextLaunchCreatesIt)
{
    // The save's level rows are made from the level table, so without the table the creation fails
    // part of the way. Neither the half-made save nor its journal may stay behind, or the next
    // launch could take it for a real one.
    folder_.writeLevelDatabaseWithoutTable();
    {
        engine::LogCapture log;
        CounterUtility* save = CounterUtility::getInstance();
        EXPECT_FALSE(folder_.exists("usr"));
        EXPECT_FALSE(folder_.exists("usr-journal"));
        EXPECT_EQ(save->getValueOf("CurrentHeart"), 0);  // no save: empty results
        EXPECT_TRUE(log.contains("the next launch creates it again")) << log.text();
    }
    relaunch();

    folder_.writeLevelDatabase(numberedLevels(3));
    // Three rows, matching the new database, show that this launch built the save from the start
    // and took nothing over from the failed one.
    CounterUtility* save = CounterUtility::getInstance();
    EXPECT_EQ(save->getValueOf("CurrentHeart"), 15);
    EXPECT_EQ(SaveFileInspector(folder_.file("usr")).levelCells().size(), 3u);
}

// The new save is written whole once it is made: a write the disk cannot take
// must not leave the game on an empty file it takes for its save.
TEST_F(SaveDatabaseTest, FirstLaunchOnAFullDiskLeavesNoSaveAndTheNextWithRoomCreatesIt)
{
    SmallDisk disk(1 << 20);
    if (!disk.isMounted()) {
        GTEST_SKIP() << "a small file system of its own needs root to mount";
    }
    // The level database has to be copied before the disk is filled, since afterwards there is no
    // room for it. The writable path must also change before the first getInstance, which is when
    // the service opens its files.
    std::filesystem::copy_file(folder_.file("db"), disk.path() + "db");
    engine::FileUtils::getInstance()->setWritablePath(disk.path());
    disk.fill();
    {
        engine::LogCapture log;
        EXPECT_EQ(CounterUtility::getInstance()->getValueOf("CurrentHeart"), 0);
        EXPECT_TRUE(log.contains("the next launch creates it again")) << log.text();
        // Closes the service before the check for "usr", so that the check sees what a finished
        // launch leaves behind.
        relaunch();
    }
    EXPECT_FALSE(std::filesystem::exists(disk.path() + "usr"));

    disk.free();
    EXPECT_EQ(CounterUtility::getInstance()->getValueOf("CurrentHeart"), 15);
    relaunch();
    const SaveFileInspector save(disk.path() + "usr");
    EXPECT_EQ(save.infoCells().size(), kNewSave.size());
    EXPECT_EQ(save.levelCells().size(), 5u);
    // FileUtils is shared with the other tests, while this disk ends with the test, so the path
    // goes back to the fixture's folder.
    engine::FileUtils::getInstance()->setWritablePath(folder_.path());
}

TEST_F(SaveDatabaseTest, SaveLeftWithoutValuesByADeadLaunchIsCreatedAgain)
{
    const char* const leftovers[] = {
        "",  // the file SQLite makes on opening, before the first table
        "CREATE TABLE tb_info (value TEXT, key TEXT, id INTEGER PRIMARY KEY)",
    };
    // The first leftover is a file with no tables, the second has the value table but no rows.
    // Both must count as a save that was never finished, so the launch has to look at the rows and
    // not just at whether the file or table exists.
    for (const char* script : leftovers) {
        std::remove(folder_.file("usr").c_str());
        std::ofstream(folder_.file("usr"), std::ios::binary).close();
        {
            // The inner scope closes this connection before the service opens the same file.
            SaveFileInspector file(folder_.file("usr"));
            file.exec(script);
        }
        CounterUtility* save = CounterUtility::getInstance();
        EXPECT_EQ(save->getValueOf("CurrentHeart"), 15) << script;
        EXPECT_EQ(save->getMaxUnlockLevel(), 1) << script;
        relaunch();
        EXPECT_EQ(SaveFileInspector(folder_.file("usr")).infoCells().size(), kNewSave.size());
    }
}

TEST_F(SaveDatabaseTest, SaveWithLevelRowsButNoValuesKeepsItsLevelsAndGetsTheFirstValuesAgain)
{
    const char* const losses[] = {
        "DELETE FROM tb_info",
        "DROP TABLE tb_info",
    };
    for (const char* script : losses) {
        SCOPED_TRACE(script);
        // Gives each kind of loss a new save to start from. In the first pass there is no file
        // yet, and the failed removal does not matter.
        std::remove(folder_.file("usr").c_str());
        CounterUtility* save = CounterUtility::getInstance();
        save->unlockLevel(2);
        save->buyThreeStar(2, 700);
        relaunch();
        // Runs while the service is closed. The values are lost but the level table keeps its
        // rows, which is what separates this case from an unfinished save: here the values are
        // made again and the progress must survive.
        SaveFileInspector(folder_.file("usr")).exec(script);

        save = CounterUtility::getInstance();
        EXPECT_EQ(save->getValueOf("CurrentHeart"), 15);
        EXPECT_EQ(save->getMaxUnlockLevel(), 2);
        relaunch();
        const SaveFileInspector file(folder_.file("usr"));
        EXPECT_EQ(file.infoCells().size(), kNewSave.size());
        const std::vector<SaveFileInspector::LevelCell> rows = file.levelCells();
        ASSERT_EQ(rows.size(), 5u);
        // Row 1 is level 2, the one unlocked and bought above. Locked again or back at score 0, it
        // would mean that the level rows had been made anew along with the values.
        EXPECT_EQ(rows[1].locked, 0);
        EXPECT_EQ(rows[1].bestScore, 700);
        EXPECT_EQ(rows[1].currentStar, 3);
    }
}

TEST_F(SaveDatabaseTest, DamagedSaveFileIsLeftAlone)
{
    // 4096 letters do not begin with SQLite's file header, so the file cannot be read as a
    // database. Unlike an empty save it must not be replaced: after a launch and a shutdown the
    // bytes have to be the same.
    const std::string garbage(4096, 'G');
    std::ofstream(folder_.file("usr"), std::ios::binary) << garbage;
    CounterUtility::getInstance();
    relaunch();
    std::ifstream file(folder_.file("usr"), std::ios::binary);
    const std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content, garbage);
}

TEST_F(SaveDatabaseTest, NewLevelsOfTheLevelDatabaseGetRowsAndOldProgressStays)
{
    CounterUtility* save = CounterUtility::getInstance();
    save->unlockLevel(2);
    save->buyThreeStar(2, 700);
    relaunch();

    // The save has rows for levels 1 to 5 and the new database lists 8, so the launch must add 6,
    // 7 and 8 as locked rows and leave level 2 open with its 700 points.
    folder_.writeLevelDatabase(numberedLevels(8));
    save = CounterUtility::getInstance();
    const std::vector<SaveFileInspector::LevelCell> rows = SaveFileInspector(folder_.file("usr")).levelCells();
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(rows[1].locked, 0);
    EXPECT_EQ(rows[1].bestScore, 700);
    for (std::size_t i = 5; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].level, static_cast<int>(i) + 1);
        EXPECT_EQ(rows[i].locked, 1);
    }
    EXPECT_EQ(save->getMaxUnlockLevel(), 2);
}

TEST_F(SaveDatabaseTest, HeartCapLoadsAsAtLeastFifteen)
{
    // The loaded cap is the larger of the stored value and 15: 10 becomes 15 and 20 stays 20. Each
    // case stores its number and then relaunches, because the bound is applied on loading.
    const struct {
        int stored;
        int loaded;
    } cases[] = {{0, 15}, {10, 15}, {15, 15}, {20, 20}};
    for (const auto& c : cases) {
        CounterUtility::getInstance()->setvalue(c.stored, "MaxHeartCount");
        relaunch();
        EXPECT_EQ(CounterUtility::getInstance()->getMaxHeartCount(), c.loaded) << c.stored;
    }
}

TEST_F(SaveDatabaseTest, UnsavedPropertyChangeIsReplacedAtTheNextLevelStart)
{
    CounterUtility* save = CounterUtility::getInstance();
    save->setvalue(300, "CurrentGold");
    save->roundInfoclear();
    // These setters change memory only. The next roundInfoclear loads the properties from the save
    // again, so 999 falls back to 300 and 4 to 0. Code that wants to keep a change must save it
    // before the next level starts.
    save->setCurrentGold(999);
    save->setCurrentBoom(4);
    save->roundInfoclear();
    EXPECT_EQ(save->getCurrentGold(), 300);
    EXPECT_EQ(save->getCurrentBoom(), 0);
}

TEST_F(SaveDatabaseTest, GroupSavesStoreTheirProperties)
{
    CounterUtility* save = CounterUtility::getInstance();
    save->setCurrentHeart(7);
    save->setLastTime(1700000000);
    save->setHeartTime(-1);
    save->setCurrentBoom(1);
    save->setCurrentColor(2);
    save->setCurrentMock(3);
    save->setCurrentGold(55);
    // saveHeartInfo covers the heart count and the two times, savePropInfo covers boom, colour and
    // mock. Gold is set to 55 in memory but neither call writes it, so the file still says "0".
    save->saveHeartInfo();
    save->savePropInfo();
    relaunch();
    SaveFileInspector file(folder_.file("usr"));
    EXPECT_EQ(file.valueOf("CurrentHeart"), "7");
    EXPECT_EQ(file.valueOf("LastTime"), "1700000000");
    EXPECT_EQ(file.valueOf("HeartTime"), "-1");
    EXPECT_EQ(file.valueOf("CurrentBoom"), "1");
    EXPECT_EQ(file.valueOf("CurrentColor"), "2");
    EXPECT_EQ(file.valueOf("CurrentMock"), "3");
    EXPECT_EQ(file.valueOf("CurrentGold"), "0");  // gold is not part of either group
}

TEST_F(SaveDatabaseTest, UnknownKeyReadsEmptyAndIsNeverCreated)
{
    CounterUtility* save = CounterUtility::getInstance();
    // Both setters change rows that exist and never add one, so a key missing from a new save's
    // list cannot be stored at all. The row count at the end confirms it.
    save->setvalue(5, "NoSuchKey");
    save->setTextValue("x", "NoSuchKey");
    EXPECT_EQ(save->getValueOf("NoSuchKey"), 0);
    EXPECT_EQ(save->getTextValueOf("NoSuchKey"), "");
    relaunch();
    EXPECT_EQ(SaveFileInspector(folder_.file("usr")).infoCells().size(), kNewSave.size());
}

TEST_F(SaveDatabaseTest, NumbersAreReadFromTheStartOfTheText)
{
    CounterUtility* save = CounterUtility::getInstance();
    // Reading skips leading spaces, takes a sign and digits, and stops at the first other
    // character, so "12abc" gives 12. Text without a leading number gives 0, and a number too
    // large for int is held at 2147483647.
    const struct {
        const char* text;
        int value;
    } cases[] = {{"42", 42}, {"-7", -7}, {"12abc", 12}, {"abc", 0}, {"", 0}, {" 9", 9}, {"99999999999", 2147483647}};
    for (const auto& c : cases) {
        save->setTextValue(c.text, "TotalScore");
        EXPECT_EQ(save->getValueOf("TotalScore"), c.value) << c.text;
    }
}

TEST_F(SaveDatabaseTest, DamagedValueReadsAsZeroWithALogLine)
{
    CounterUtility* save = CounterUtility::getInstance();
    save->setvalue(900, "CurrentGold");
    save->setTextValue("device-1", "DeviceId");
    const SaveFileInspector file(folder_.file("usr"));
    std::string flipped = file.rawValueOf("CurrentGold");
    // One changed bit garbles the whole 16-byte cipher block it lies in. The other cases are a
    // length that is no multiple of 16, a blob made under a different key, and bytes of a valid
    // length that were never encoded.
    flipped[0] = static_cast<char>(flipped[0] ^ 0x10);
    const struct {
        const char* key;
        std::string bytes;
    } cases[] = {
        {"CurrentGold", flipped},
        {"CurrentGold", "short"},
        {"CurrentGold", OpenSslOracle::encodeBlob("900", std::string(16, 'k'))},
        {"DeviceId", std::string(48, '\0')},
    };
    for (const auto& c : cases) {
        file.overwriteValue(c.key, c.bytes);
        // A new capture for each case, so every damaged value has to produce its own log line. The
        // service stays open while the file is changed under it, so these reads must go to the
        // file and not to a remembered value.
        engine::LogCapture log;
        EXPECT_EQ(save->getValueOf(c.key), 0) << c.key;
        EXPECT_EQ(save->getTextValueOf(c.key), "") << c.key;
        EXPECT_TRUE(log.contains("save value")) << c.key;
    }
}

TEST_F(SaveDatabaseTest, IdsUpToTheLimitAreStoredWholeAndLongerOnesRefused)
{
    CounterUtility* save = CounterUtility::getInstance();
    // 128 characters is the longest id accepted. At 129 the setter refuses the whole id, logs its
    // length and keeps the old one; it does not cut the id short, which could turn it into
    // somebody else's.
    const std::string longest(128, 'u');
    save->setUserId(longest);
    save->setDeviceId(longest);
    EXPECT_EQ(save->getUserId(), longest);
    EXPECT_EQ(save->getDeviceId(), longest);

    engine::LogCapture log;
    save->setUserId(std::string(129, 'v'));
    save->setDeviceId(std::string(100000, 'w'));
    EXPECT_EQ(save->getUserId(), longest);
    EXPECT_EQ(save->getDeviceId(), longest);
    EXPECT_TRUE(log.contains("user id: 129 characters"));
    EXPECT_TRUE(log.contains("device id: 100000 characters"));
}

TEST_F(SaveDatabaseTest, GiftFlagsAreStoredWhenTaken)
{
    CounterUtility* save = CounterUtility::getInstance();
    // A flag of 1 means the gift is still to be had, so taking it stores 0 and makes the getter
    // false. hasNotGetItemGift puts the flag back to 1, which is why ItemGift alone ends as "1".
    save->hasGetNoviceGift();
    save->hasGetNewGuideGift();
    save->hasGetItemGift();
    EXPECT_FALSE(save->getNoviceGift());
    EXPECT_FALSE(save->getNewGuideGift());
    EXPECT_FALSE(save->getItemGift());
    save->hasNotGetItemGift();
    EXPECT_TRUE(save->getItemGift());
    relaunch();
    SaveFileInspector file(folder_.file("usr"));
    EXPECT_EQ(file.valueOf("NoviceGift"), "0");
    EXPECT_EQ(file.valueOf("NewGuideGift"), "0");
    EXPECT_EQ(file.valueOf("ItemGift"), "1");
}

TEST_F(SaveDatabaseTest, VideoPurposeIsSetByEachOperation)
{
    CounterUtility* save = CounterUtility::getInstance();
    EXPECT_EQ(save->getVideoUpPersent(), 0);
    // The reset to 0 comes last, straight after a 1, so that the 0 is seen to be set and is not
    // just the starting value.
    const std::vector<std::pair<void (CounterUtility::*)(), int>> cases = {
        {&CounterUtility::isVideoUpGold, 2},       {&CounterUtility::isVideoUpGoldInGame, 3},
        {&CounterUtility::isVideoUpItemInGame, 4}, {&CounterUtility::isVideoUpPersent, 1},
        {&CounterUtility::isNotVideoUpPersent, 0},
    };
    for (const auto& c : cases) {
        (save->*c.first)();
        EXPECT_EQ(save->getVideoUpPersent(), c.second);
    }
}

TEST_F(SaveDatabaseTest, SigninMarksAndTheSigninFlag)
{
    CounterUtility* save = CounterUtility::getInstance();
    EXPECT_FALSE(save->ifShowSigninLayer());
    EXPECT_TRUE(save->showSignin);
    save->setSigninDay(3);
    // Days 3 and 5 are both marked and then 5 is cleared, which shows that each day has its own
    // mark. With SigninDay at 3 and that day marked, the next launch turns showSignin off.
    save->setHasSignin(3);
    save->setHasSignin(5);
    save->setNotSignin(5);
    EXPECT_EQ(save->getSigninDay(), 3);
    EXPECT_TRUE(save->getHasSignin(3));
    EXPECT_FALSE(save->getHasSignin(5));
    EXPECT_EQ(SaveFileInspector(folder_.file("usr")).valueOf("Signin3"), "1");
    relaunch();
    // Today is signed already, so the launch does not offer the sign-in.
    EXPECT_FALSE(CounterUtility::getInstance()->showSignin);
}

TEST_F(SaveDatabaseTest, EntryGoldAndLevelGoldLiveInMemoryOnly)
{
    CounterUtility* save = CounterUtility::getInstance();
    EXPECT_EQ(save->getNowGetCoinNum(), 0);
    save->setNowGetCoinNum(15);
    save->setEnterGoldNum(120);
    // Starting a level reloads the stored properties but must leave these two numbers alone. They
    // have no key in the save, so a relaunch brings them back to 0.
    save->roundInfoclear();
    EXPECT_EQ(save->getNowGetCoinNum(), 15);
    EXPECT_EQ(save->getEnterGoldNum(), 120);
    relaunch();
    EXPECT_EQ(CounterUtility::getInstance()->getNowGetCoinNum(), 0);
    EXPECT_EQ(CounterUtility::getInstance()->getEnterGoldNum(), 0);
}

}  // namespace

// A save of an older build has no table of granted records: it opens, gets
// the table, and a grant stored under a record id marks it in the same
// transaction, while a grant that cannot be stored marks nothing.
TEST_F(SaveDatabaseTest, ASaveWithoutGrantMarksGetsThemAndAGrantMarksItsRecordWithItsValues)
{
    // Makes a complete save first and then drops only the grant table, which gives a file with all
    // its values but nowhere to keep granted ids.
    CounterUtility::getInstance();
    relaunch();
    SaveFileInspector(folder_.file("usr")).exec("DROP TABLE tb_grant;");

    CounterUtility* save = CounterUtility::getInstance();
    // False here and a successful store below show that the launch added the table, so the id can
    // be looked up and marked.
    EXPECT_FALSE(save->holdsGrantedRecord("launch-1"));
    EXPECT_TRUE(save->storeAsOne([] { return std::vector<CounterUtility::StoredMark>{{"CurrentGold", 300}}; },
                                 {"launch-1"}));
    // An id longer than any save value cannot be marked: the grant's values go back too.
    const std::string unstorableId(GameUtil::kMaxSaveValueLength + 1, 'x');
    // The id fails after the new gold value was offered, so the call returns false and the 900
    // must be undone with it. After the relaunch the file still says 300, and "launch-1" is the
    // only id marked.
    EXPECT_FALSE(save->storeAsOne([] { return std::vector<CounterUtility::StoredMark>{{"CurrentGold", 900}}; },
                                  {unstorableId}));
    relaunch();

    EXPECT_TRUE(CounterUtility::getInstance()->holdsGrantedRecord("launch-1"));
    const SaveFileInspector file(folder_.file("usr"));
    EXPECT_EQ(file.valueOf("CurrentGold"), "300");
    EXPECT_EQ(file.grantedRecordIds(), std::vector<std::string>{"launch-1"});
}
