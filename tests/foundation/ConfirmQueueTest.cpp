/*
 * Exercises the queue of unconfirmed records and reports that HttpGameData keeps in memory and in
 * one encrypted, compressed file. Tests queue entries, save, then drop the singleton and load
 * again to see what survives a restart, a damaged file, a failed write or a killed process.
 * Handing out and resetting form a pair: a get call notes what is being sent, and the matching
 * reset takes exactly that out and stores the rest. Several input files are built with OpenSSL and
 * zlib directly, so a mistake shared by saving and loading would show. The closing tests follow
 * grants, which must be paid once per report.
 */
#include "FoundationWorld.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "foundation/CounterUtility.h"
#include "foundation/GameJson.h"
#include "foundation/HttpGameData.h"
#include "OpenSslOracle.h"
#include "QfKeys.h"

namespace {

using ConfirmQueue = FoundationWorld;

// Fetched anew on each call because reloadedQueue destroys the instance; a pointer kept across a
// reload would dangle.
HttpGameData* queue()
{
    return HttpGameData::getInstance();
}

// Stands for a restart of the game: destroying the instance does not save, so records queued since
// the last save are lost and only the file's content comes back.
HttpGameData* reloadedQueue()
{
    HttpGameData::destroyInstance();
    queue()->loadHttpData();
    return queue();
}

// A file that cannot be opened gives an empty string instead of an error. The test that kills a
// process relies on this in its first round, before any queue has been stored.
std::string readFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// A queue file made by OpenSSL and zlib from the text, under `key`.
void writeQueueFile(const std::string& path, const std::string& text, const std::string& key)
{
    // The encoder returns hex text, while the file holds raw bytes. The temporary stream closes at
    // the end of the statement, so the file is complete before a following load.
    std::ofstream(path, std::ios::binary) << OpenSslOracle::fromHex(OpenSslOracle::encode(text, key));
}

std::size_t zlibStreamSize(const std::string& text)
{
    // compressBound gives the largest size the stream could need; compress then overwrites length
    // with the size it really used.
    uLongf length = compressBound(static_cast<uLong>(text.size()));
    std::string stream(length, '\0');
    compress(reinterpret_cast<Bytef*>(stream.data()), &length, reinterpret_cast<const Bytef*>(text.data()),
             static_cast<uLong>(text.size()));
    return length;
}

// A queue text of change records whose counts and ids vary, so it compresses
// about as badly as a real queue can, of about `bytes` bytes.
std::string variedQueueText(std::size_t bytes, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> amount(0, 999999999);
    Json::Value records(Json::arrayValue);
    Json::Value root(Json::objectValue);
    std::size_t length = 0;
    for (int index = 0; length < bytes; ++index) {
        Json::Value record(Json::objectValue);
        record["type"] = index % 6;
        record["action"] = index % 2;
        record["count"] = amount(random);
        record[HttpGameData::kIdMember] = HttpGameData::makeRecordId();
        // Each written record ends in a newline, which stands in for the comma of the joined list,
        // so the finished text is just 11 characters longer than this sum. The loop stops after
        // the record that reaches the goal and can overshoot by part of a record, which is why
        // callers ask for 100 bytes less than the limit.
        length += GameJson::write(record).size();
        records.append(record);
    }
    root["data"] = records;
    return GameJson::write(root);
}

}  // namespace

TEST_F(ConfirmQueue, Append_CreatesTheListThenAppendsInOrder)
{
    const std::string first = queue()->httpGameDataConfirm(ShopNewItemTypeHeart, HttpGameDataConfirmActionGain, 1);
    // Json objects keep their members sorted by name, so the text can be compared whole whatever
    // order the members were set in. The ids differ from run to run and are left out here.
    EXPECT_EQ(queuedRecords(), "[{\"action\":1,\"count\":1,\"type\":4}]\n");
    queue()->httpGameDataConfirm(ShopNewItemTypeGold, HttpGameDataConfirmActionSpend, 800);
    queue()->httpGameNotifyConfirm(2, 7, 0);
    EXPECT_EQ(GameJson::write(withoutIds(queue()->getQueueRoot())),
              "{\"data\":[{\"action\":1,\"count\":1,\"type\":4},{\"action\":0,\"count\":800,\"type\":0}],"
              "\"notify\":[{\"action\":2,\"key_id\":7,\"star\":0}]}\n");
    // The log line carries the id, so the expected text is built from the one the first call
    // returned.
    EXPECT_TRUE(log_->contains("httpGameDataConfirm:{\"data\":[{\"action\":1,\"count\":1,\"id\":\"" + first +
                               "\",\"type\":4}]}"));
}

TEST_F(ConfirmQueue, Save_WritesTheEncryptedZlibStreamOfTheCompactTextAndNothingElse)
{
    queue()->httpGameDataConfirm(ShopNewItemTypeHeart, HttpGameDataConfirmActionGain, 1);
    ASSERT_TRUE(queue()->saveHttpConfirmData());
    EXPECT_EQ(queueFileText(), "{\"data\":[{\"action\":1,\"count\":1,\"type\":4}]}\n");
    // queueFileText leaves out the ids, but they are in the file, so the size has to be worked out
    // from the full text.
    const std::string text = GameJson::write(queue()->getQueueRoot());
    // Padding to 16-byte blocks always adds 1 to 16 bytes: a stream of 50 bytes takes 64, and one
    // of 48 takes 64 as well, not 48.
    const std::size_t expectedSize = 16 * (zlibStreamSize(text) / 16 + 1);
    EXPECT_EQ(std::filesystem::file_size(folder_->file(HttpGameData::kFileName)), expectedSize);
    // A save goes through this temporary file, and a finished one must not leave it behind.
    EXPECT_FALSE(folder_->exists(std::string(HttpGameData::kFileName) + ".tmp"));
}

TEST_F(ConfirmQueue, Load_GivesBackTheSameRecordsAfterARestart)
{
    queue()->httpGameDataConfirm(ShopNewItemTypeHeart, HttpGameDataConfirmActionGain, 3);
    queue()->httpGameDataConfirm(ShopNewItemTypeBoom, HttpGameDataConfirmActionSpend, 1);
    queue()->httpGameNotifyConfirm(1, 0, 0);
    queue()->saveHttpConfirmData();
    // Taken with the ids, unlike most comparisons here: a record must keep its id across a
    // restart, or a replay would name it differently.
    const std::string before = GameJson::write(queue()->getQueueRoot());
    restartServices();
    EXPECT_EQ(GameJson::write(reloadedQueue()->getQueueRoot()), before);
}

TEST_F(ConfirmQueue, Load_ReadsAFileWrittenByAnotherEncoder)
{
    writeQueueFile(folder_->file(HttpGameData::kFileName), "{\"data\":[{\"action\":0,\"count\":3,\"type\":4}]}\n",
                   QfKeys::confirmQueueKey());
    const Json::Value records = reloadedQueue()->getHttpConfirm();
    EXPECT_EQ(GameJson::write(withoutIds(records)), "[{\"action\":0,\"count\":3,\"type\":4}]\n");
    EXPECT_FALSE(log_->contains(HttpGameData::kFileErrorLine));
    // A record of a file from before ids is given one, which is stored at once,
    // so every later load and every replay names it the same.
    const std::string id = records[0][HttpGameData::kIdMember].asString();
    EXPECT_FALSE(id.empty());
    EXPECT_EQ(reloadedQueue()->getHttpConfirm()[0][HttpGameData::kIdMember].asString(), id);
}

TEST_F(ConfirmQueue, Load_AMissingOrEmptyFileIsAnEmptyQueueWithoutAWord)
{
    reloadedQueue();
    EXPECT_TRUE(queue()->getQueueRoot().isNull());
    // Opening and closing at once leaves a file of zero bytes, the second case. Both cases give a
    // null root, not an empty object, and neither counts as damage.
    std::ofstream(folder_->file(HttpGameData::kFileName)).close();
    reloadedQueue();
    EXPECT_TRUE(queue()->getQueueRoot().isNull());
    EXPECT_FALSE(log_->contains(HttpGameData::kFileErrorLine));
}

TEST_F(ConfirmQueue, Load_ADamagedFileIsAnEmptyQueueWithTheErrorLine)
{
    queue()->httpGameDataConfirm(ShopNewItemTypeHeart, HttpGameDataConfirmActionGain, 1);
    queue()->saveHttpConfirmData();
    const std::string good = readFile(folder_->file(HttpGameData::kFileName));
    const std::string path = folder_->file(HttpGameData::kFileName);
    std::string flipped = good;
    // XOR with a value other than zero changes the byte whatever it was; a fixed replacement could
    // happen to equal it.
    flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x5a);
    // The content is a valid queue, so nothing but the key can be the cause of the refusal.
    const std::string underAnotherKey =
        OpenSslOracle::fromHex(OpenSslOracle::encode("{\"data\":[]}\n", "fedcba9876543210"));
    const std::string tooLong(HttpGameData::kMaxFileBytes + 16, 'x');
    // Deeper than the JSON reader's stack limit of 1000, which it refuses by throwing.
    const std::string nestedTooDeep = OpenSslOracle::fromHex(OpenSslOracle::encode(
        "{\"data\":" + std::string(1001, '[') + std::string(1001, ']') + "}\n", QfKeys::confirmQueueKey()));
    // An intact file is a whole number of 16-byte blocks, so losing 5 bytes or gaining 3 breaks
    // its length, while the flipped byte and the other key keep whole blocks and have to be
    // noticed later.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"another key", underAnotherKey},
        {"a flipped byte", flipped},
        {"cut short", good.substr(0, good.size() - 5)},
        {"not whole blocks", good + "abc"},
        {"longer than any queue file", tooLong},
        {"plain text", "{\"data\":[]}"},
        {"nested past the reader's limit", nestedTooDeep},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // Without this the error line of the case before would satisfy the check below.
        log_->clear();
        std::ofstream(path, std::ios::binary | std::ios::trunc) << test.bytes;
        reloadedQueue();
        EXPECT_TRUE(queue()->getQueueRoot().isNull());
        EXPECT_TRUE(log_->contains(HttpGameData::kFileErrorLine));
    }
}

TEST_F(ConfirmQueue, Load_AFileLargerThanAnyQueueIsRefusedUnread)
{
    const std::string path = folder_->file(HttpGameData::kFileName);
    // resize_file needs an existing file, so one byte is written first. It then grows the file to
    // 50 x 1024 x 1024 = 52428800 bytes, the number expected in the log, without those bytes being
    // written one by one.
    std::ofstream(path, std::ios::binary).put('x');
    std::filesystem::resize_file(path, 50 * 1024 * 1024);
    reloadedQueue();
    EXPECT_TRUE(queue()->getQueueRoot().isNull());
    EXPECT_TRUE(log_->contains(": 52428800 bytes, more than the " + std::to_string(HttpGameData::kMaxFileBytes) +
                               " this file may hold; not read"))
        << log_->text();
    EXPECT_TRUE(log_->contains(HttpGameData::kFileErrorLine));
}

TEST_F(ConfirmQueue, Load_AQueueOfAnotherShapeDropsWhatIsNotAListAndStillAppends)
{
    writeQueueFile(folder_->file(HttpGameData::kFileName),
                   "{\"data\":5,\"notify\":[{\"action\":1,\"key_id\":1,\"star\":0}]}\n", QfKeys::confirmQueueKey());
    // The number under "data" must give way to a new list before anything can be appended, while
    // the sound "notify" list stays. A root that is no object, as in the second file, leaves
    // nothing to keep.
    reloadedQueue()->httpGameDataConfirm(ShopNewItemTypeGold, HttpGameDataConfirmActionGain, 5);
    EXPECT_EQ(GameJson::write(withoutIds(queue()->getQueueRoot())),
              "{\"data\":[{\"action\":1,\"count\":5,\"type\":0}],\"notify\":[{\"action\":1,\"key_id\":1,\"star\":0}]}\n");

    writeQueueFile(folder_->file(HttpGameData::kFileName), "[1,2,3]\n", QfKeys::confirmQueueKey());
    reloadedQueue();
    EXPECT_TRUE(queue()->getQueueRoot().isNull());
}

TEST_F(ConfirmQueue, Reset_KeepsOnlyTheRecordsQueuedSinceTheHandOut)
{
    for (int count = 1; count <= 3; ++count) {
        queue()->httpGameDataConfirm(ShopNewItemTypeGold, HttpGameDataConfirmActionGain, count);
    }
    // This call is the hand-out, not just a look at the queue: it notes the three records as sent,
    // so the reset further down takes out these and leaves 4 and 5.
    EXPECT_EQ(queue()->getHttpConfirm().size(), 3u);
    queue()->httpGameDataConfirm(ShopNewItemTypeGold, HttpGameDataConfirmActionGain, 4);
    queue()->httpGameDataConfirm(ShopNewItemTypeGold, HttpGameDataConfirmActionGain, 5);
    queue()->resetHttpConfirm();
    const std::string newer = "[{\"action\":1,\"count\":4,\"type\":0},{\"action\":1,\"count\":5,\"type\":0}]\n";
    EXPECT_EQ(queuedRecords(), newer);
    // The written text ends in a newline, which is cut off before the list is put inside the outer
    // object.
    EXPECT_EQ(queueFileText(), "{\"data\":" + newer.substr(0, newer.size() - 1) + "}\n");

    // Nothing handed out since: a reset now counts nothing as sent.
    queue()->resetHttpConfirm();
    EXPECT_EQ(queuedRecords(), newer);
}

TEST_F(ConfirmQueue, Reset_WithNothingQueuedSinceLeavesNullInTheFile)
{
    queue()->httpGameDataConfirm(ShopNewItemTypeHeart, HttpGameDataConfirmActionSpend, 3);
    queue()->getHttpConfirm();
    queue()->resetHttpConfirm();
    // The member stays with a null value instead of disappearing or becoming an empty list.
    // Callers can therefore take a null hand-out to mean that nothing is left to send.
    EXPECT_EQ(queueFileText(), "{\"data\":null}\n");
    EXPECT_TRUE(queue()->getHttpConfirm().isNull());
    EXPECT_TRUE(log_->contains("httpOnConfirmDataRequestCB3"));
}

TEST_F(ConfirmQueue, Reset_OfReportsKeepsTheNewerReportAndLeavesTheRecords)
{
    queue()->httpGameDataConfirm(ShopNewItemTypeHeart, HttpGameDataConfirmActionSpend, 3);
    queue()->httpGameNotifyConfirm(2, 1, 0);
    EXPECT_EQ(queue()->getHttpNotifyConfirm().size(), 1u);
    queue()->httpGameNotifyConfirm(1, 0, 0);
    // Records and reports have separate hand-outs and resets. Only the first report was sent, so
    // the newer report stays, and the record under "data" is not touched.
    queue()->resetHttpNotifyConfirm();
    EXPECT_EQ(queueFileText(),
              "{\"data\":[{\"action\":0,\"count\":3,\"type\":4}],\"notify\":[{\"action\":1,\"key_id\":0,\"star\":0}]}\n");
}

TEST_F(ConfirmQueue, Save_TheLargestQueueIsReadBackWhole)
{
    const std::string largest = variedQueueText(HttpGameData::kMaxTextBytes - 100, 7);
    ASSERT_LE(largest.size(), HttpGameData::kMaxTextBytes);
    writeQueueFile(folder_->file(HttpGameData::kFileName), largest, QfKeys::confirmQueueKey());
    // Loading is proved first with a file from the other encoder, so that a failure after the save
    // below can be put down to saving.
    ASSERT_EQ(GameJson::write(reloadedQueue()->getQueueRoot()), largest);
    ASSERT_TRUE(queue()->saveHttpConfirmData());
    // Well past the 10240 bytes of file an older reader took.
    EXPECT_GT(std::filesystem::file_size(folder_->file(HttpGameData::kFileName)), 10240u);
    Json::Value largestRoot;
    // queueFileText has no ids, so the generated text is parsed and stripped in the same way. The
    // reload that follows compares with the ids in place.
    ASSERT_TRUE(GameJson::parse(largest, largestRoot));
    EXPECT_EQ(queueFileText(), GameJson::write(withoutIds(largestRoot)));
    EXPECT_EQ(GameJson::write(reloadedQueue()->getQueueRoot()), largest);
    EXPECT_FALSE(log_->contains(HttpGameData::kFileErrorLine));
}

TEST_F(ConfirmQueue, Save_AQueueTooLargeForTheFileKeepsTheOldFileAndTheRecords)
{
    const std::string nearlyFull = variedQueueText(HttpGameData::kMaxTextBytes - 100, 11);
    writeQueueFile(folder_->file(HttpGameData::kFileName), nearlyFull, QfKeys::confirmQueueKey());
    reloadedQueue();
    ASSERT_TRUE(queue()->saveHttpConfirmData());
    const std::string before = readFile(folder_->file(HttpGameData::kFileName));
    const Json::ArrayIndex records = queue()->getQueueRoot()["data"].size();

    // Each of these records takes at least 47 characters even before its id is counted, so five
    // add well over the 100 bytes that were left and push the text past kMaxTextBytes.
    for (int count = 0; count < 5; ++count) {
        queue()->httpGameDataConfirm(ShopNewItemTypeGold, HttpGameDataConfirmActionGain, 123456789);
    }
    log_->clear();
    EXPECT_FALSE(queue()->saveHttpConfirmData());
    EXPECT_TRUE(log_->contains(HttpGameData::kFileErrorLine));
    EXPECT_EQ(readFile(folder_->file(HttpGameData::kFileName)), before);
    // The refused save costs nothing: the five new records stay in memory and can still be handed
    // out, while the file keeps the previous queue.
    EXPECT_EQ(queue()->getQueueRoot()["data"].size(), records + 5);
}

TEST_F(ConfirmQueue, Save_AFileThatCannotBeWrittenKeepsTheOldOne)
{
    queue()->httpGameDataConfirm(ShopNewItemTypeHeart, HttpGameDataConfirmActionGain, 1);
    ASSERT_TRUE(queue()->saveHttpConfirmData());
    const std::string before = readFile(folder_->file(HttpGameData::kFileName));
    // Where the new file would be written stands a folder.
    std::filesystem::create_directory(folder_->file(std::string(HttpGameData::kFileName) + ".tmp"));
    queue()->httpGameDataConfirm(ShopNewItemTypeHeart, HttpGameDataConfirmActionGain, 2);
    // The folder in the way stops the save before the stored file is replaced, so the old bytes
    // remain readable.
    EXPECT_FALSE(queue()->saveHttpConfirmData());
    EXPECT_EQ(readFile(folder_->file(HttpGameData::kFileName)), before);
}

TEST_F(ConfirmQueue, Save_AProcessKilledWhileSavingLeavesAWholeQueue)
{
    std::mt19937 random(3);
    // The varying pause of 2 to 25 ms makes the kill land at different points of a save.
    std::uniform_int_distribution<int> pause(2, 25);
    int lastConfirmed = 0;
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        const std::string beforeRound = readFile(folder_->file(HttpGameData::kFileName));
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Appends record after record, each saved at once, until killed.
            engine::Log::setEchoToStderr(false);
            // fork gives the child a copy of the parent's queue, which the previous round reloaded
            // from the file. Going on from lastConfirmed + 1 therefore keeps record n holding
            // count n across all rounds.
            for (int count = lastConfirmed + 1;; ++count) {
                queue()->httpGameDataConfirm(ShopNewItemTypeGold, HttpGameDataConfirmActionGain, count);
                queue()->saveHttpConfirmData();
            }
        }
        // A loaded machine may hold the child back: kill it only once it has
        // stored a record of this round, somewhere in the stream that follows.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // Any change in the bytes means that the child has completed a save, since the file was
        // read before the fork. The deadline keeps a child that never saves from hanging the test.
        while (readFile(folder_->file(HttpGameData::kFileName)) == beforeRound &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(pause(random)));
        // SIGKILL cannot be caught, so the child gets no chance to finish a save. Waiting for it
        // afterwards ensures that nobody is writing when the file is read.
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);

        log_->clear();
        const Json::Value records = reloadedQueue()->getHttpConfirm();
        EXPECT_FALSE(log_->contains(HttpGameData::kFileErrorLine));
        // What earlier rounds had stored must still be there, whatever moment the kill hit.
        ASSERT_GE(static_cast<int>(records.size()), lastConfirmed);
        // Index 0 must hold 1, index 1 must hold 2 and so on; a lost, doubled or swapped record
        // would break the run at once.
        for (Json::ArrayIndex index = 0; index < records.size(); ++index) {
            ASSERT_EQ(records[index]["count"].asInt(), static_cast<int>(index) + 1);
        }
        // Without a new record in this round the kill would have proved nothing.
        EXPECT_GT(static_cast<int>(records.size()), lastConfirmed);
        lastConfirmed = static_cast<int>(records.size());
    }
}

TEST_F(ConfirmQueue, Remove_TakesOutThatRecordAloneAndStoresTheQueueWithoutIt)
{
    queue()->httpGameDataConfirm(ShopNewItemTypeHeart, HttpGameDataConfirmActionSpend, 3);
    const std::string first = queue()->httpGameNotifyConfirm(2, 1, 0);
    queue()->httpGameNotifyConfirm(2, 4, 0);
    ASSERT_TRUE(queue()->saveHttpConfirmData());
    EXPECT_TRUE(queue()->holdsRecord(first));
    EXPECT_TRUE(queue()->removeRecord(first));
    EXPECT_FALSE(queue()->holdsRecord(first));
    // No save is called after the removal, so this also shows that removeRecord stores the queue
    // itself.
    EXPECT_EQ(queueFileText(),
              "{\"data\":[{\"action\":0,\"count\":3,\"type\":4}],\"notify\":[{\"action\":2,\"key_id\":4,\"star\":0}]}\n");
    // An id made before goes in once, however often it is journaled.
    queue()->journalNotify(2, 1, 0, first);
    queue()->journalNotify(2, 1, 0, first);
    // The two are the report with key 4, which was never removed, and the one journaled twice
    // under the same id.
    EXPECT_EQ(queue()->getQueueRoot()["notify"].size(), 2u);
}

TEST_F(ConfirmQueue, Reset_DropsWhatWasSentByIdWhateverLeftOrJoinedTheQueueMeanwhile)
{
    const std::string first = queue()->httpGameNotifyConfirm(2, 1, 0);
    queue()->httpGameNotifyConfirm(2, 2, 0);
    EXPECT_EQ(queue()->getHttpNotifyConfirm().size(), 2u);
    // While the replay is out, the first report's own confirmation comes and
    // a new report is made.
    queue()->removeRecord(first);
    queue()->httpGameNotifyConfirm(2, 3, 0);
    // The queue now holds reports 2 and 3, while 1 and 2 were sent. Dropping the first two entries
    // by count would lose report 3, which the server has never seen.
    ASSERT_TRUE(queue()->resetHttpNotifyConfirm());
    EXPECT_EQ(GameJson::write(withoutIds(queue()->getQueueRoot()["notify"])), "[{\"action\":2,\"key_id\":3,\"star\":0}]\n");
}

TEST_F(ConfirmQueue, Load_DropsEntriesThatAreNoRecordAndCopiesOfARecord)
{
    // The 7 is no record, and the third entry repeats id "a". All real records already have ids,
    // so none is added and the result can be compared in full.
    writeQueueFile(folder_->file(HttpGameData::kFileName),
                   "{\"data\":[{\"action\":1,\"count\":5,\"id\":\"a\",\"type\":0},7,"
                   "{\"action\":1,\"count\":5,\"id\":\"a\",\"type\":0}],"
                   "\"notify\":[{\"action\":2,\"id\":\"b\",\"key_id\":1,\"star\":0}]}\n",
                   QfKeys::confirmQueueKey());
    EXPECT_EQ(GameJson::write(reloadedQueue()->getQueueRoot()),
              "{\"data\":[{\"action\":1,\"count\":5,\"id\":\"a\",\"type\":0}],"
              "\"notify\":[{\"action\":2,\"id\":\"b\",\"key_id\":1,\"star\":0}]}\n");
}

TEST_F(ConfirmQueue, ARecordLeavesTheQueueOnlyOnceItsRemovalIsStored)
{
    // Both ways of dropping a record must keep to the same rule, so each is tried once while the
    // save is blocked and again when it can succeed.
    const struct {
        const char* name;
        std::function<bool()> drop;
    } drops[] = {
        {"remove", [] { return queue()->removeRecord(queue()->getQueueRoot()["data"][0]["id"].asString()); }},
        {"reset", [] {
             // The hand-out belongs inside the function because the reload between the two
             // attempts forgets what was noted as sent; a reset alone would then drop nothing.
             queue()->getHttpConfirm();
             return queue()->resetHttpConfirm();
         }},
    };
    for (const auto& drop : drops) {
        SCOPED_TRACE(drop.name);
        const std::string blocked = folder_->file(std::string(HttpGameData::kFileName) + ".tmp");
        std::filesystem::remove_all(blocked);
        reloadedQueue()->httpGameDataConfirm(ShopNewItemTypeHeart, HttpGameDataConfirmActionSpend, 3);
        ASSERT_TRUE(queue()->saveHttpConfirmData());
        // Where the new file would be written stands a folder.
        std::filesystem::create_directory(blocked);
        // A record gone from memory but still in the file would come back after a restart, so a
        // failed save must leave it in both places, as the next two checks show.
        EXPECT_FALSE(drop.drop());
        EXPECT_EQ(queuedRecords(), "[{\"action\":0,\"count\":3,\"type\":4}]\n");
        EXPECT_EQ(GameJson::write(withoutIds(reloadedQueue()->getQueueRoot()["data"])),
                  "[{\"action\":0,\"count\":3,\"type\":4}]\n");
        std::filesystem::remove_all(blocked);
        EXPECT_TRUE(drop.drop());
        EXPECT_EQ(queuedRecords(), "null\n");
    }
}

TEST_F(ConfirmQueue, HandOut_AFullQueueGoesOutInPartsThatEachFitARequest)
{
    writeQueueFile(folder_->file(HttpGameData::kFileName), variedQueueText(HttpGameData::kMaxTextBytes - 100, 5),
                   QfKeys::confirmQueueKey());
    const Json::ArrayIndex queued = reloadedQueue()->getQueueRoot()["data"].size();
    Json::ArrayIndex sent = 0;
    int parts = 0;
    // The reset inside the loop is what moves the hand-out on to the next part; a null part ends
    // it.
    for (Json::Value part = queue()->getHttpConfirm(); !part.isNull(); part = queue()->getHttpConfirm()) {
        Json::Value body(Json::objectValue);
        body["data"] = part;
        // The request carries a user id beside the records, so its length counts towards the limit
        // as well.
        body["user_id"] = std::string(32, 'f');
        // The local server reads at most 102400 bytes of a body's text.
        EXPECT_LE(GameJson::write(body).size(), 102400u);
        EXPECT_EQ(part[0], queue()->getQueueRoot()["data"][0]) << "the oldest first";
        sent += part.size();
        ++parts;
        // Ends the test if the reset fails, since the same part would otherwise be handed out
        // again without end.
        ASSERT_TRUE(queue()->resetHttpConfirm());
    }
    // The sum shows that no record was skipped or sent twice between the parts.
    EXPECT_EQ(sent, queued);
    EXPECT_EQ(parts, 2);
}

// A sign-in or video report replayed: the server's answer names what it
// granted under each id, and each report sent is granted once, only then.
TEST_F(ConfirmQueue, Reset_OfGrantReportsHandsOnWhatTheServerGrantedUnderTheirIdsOnce)
{
    std::vector<std::pair<int, int>> granted;
    // The callback holds a reference to the local vector while the queue lives in a singleton, so
    // it is taken off again at the end of the test.
    queue()->setGrantReplay([&granted](int itemId, int count) { granted.emplace_back(itemId, count); });
    const std::string signin = queue()->httpGameNotifyConfirm(HttpGameData::kSigninAction, 0, 0);
    const std::string video = queue()->httpGameNotifyConfirm(HttpGameData::kVideoAction, 2, 0);
    const std::string pack = queue()->httpGameNotifyConfirm(2, 1, 0);
    ASSERT_EQ(queue()->getHttpNotifyConfirm().size(), 3u);
    // Queued after the hand-out, so it is not among the reports sent, and a grant named under its
    // id must not be paid by this reset.
    const std::string later = queue()->httpGameNotifyConfirm(HttpGameData::kVideoAction, 2, 0);
    Json::Value grants(Json::arrayValue);
    // Only two of the seven rows pay. The count of -5 is refused without using up the sign-in's
    // id, so 100 still counts, but the second 100 is a repeat. The pack is not a grant report, the
    // later video was not sent, and the last id belongs to no report. That leaves {0, 100} and {3,
    // 2}.
    for (const auto& [id, item, count] : {std::tuple<std::string, int, Json::Value>{signin, 0, -5},
                                          {signin, 0, 100},
                                          {video, 3, 2},
                                          {signin, 0, 100},
                                          {pack, 0, 600},
                                          {later, 0, 50},
                                          {"unknown", 0, 70}}) {
        Json::Value grant(Json::objectValue);
        grant[HttpGameData::kIdMember] = id;
        grant["item_id"] = item;
        grant["item_count"] = count;
        grants.append(grant);
    }
    Json::Value reply(Json::objectValue);
    reply["grants"] = grants;
    const std::vector<char> body = serverBody(reply);
    ASSERT_TRUE(queue()->resetHttpNotifyConfirm(&body));
    EXPECT_EQ(granted, (std::vector<std::pair<int, int>>{{0, 100}, {3, 2}}));
    EXPECT_TRUE(CounterUtility::getInstance()->holdsGrantedRecord(video)) << "stored with its grant";
    EXPECT_FALSE(queue()->holdsRecord(video));
    EXPECT_TRUE(queue()->holdsRecord(later));
    // A late answer to a request the replay granted grants nothing more.
    EXPECT_FALSE(queue()->takeGrantReport(video));
    // A report still in the queue can be taken once: the call answers true and removes it, so a
    // replay cannot bring the same grant again.
    EXPECT_TRUE(queue()->takeGrantReport(later));
    EXPECT_FALSE(queue()->holdsRecord(later));
    queue()->setGrantReplay(nullptr);
}

// The save keeps the mark of a grant while the stored queue holds its record
// (a replay may still bring it) and forgets it once the queue is stored
// without it, so the marks never outgrow the queue.
TEST_F(ConfirmQueue, AGrantsMarkStaysWhileTheStoredQueueHoldsItsRecordAndGoesWithIt)
{
    const std::string granted = queue()->httpGameNotifyConfirm(HttpGameData::kVideoAction, 0, 0);
    const std::string other = queue()->httpGameNotifyConfirm(HttpGameData::kSigninAction, 1, 0);
    // A mark lives as long as the stored queue holds its record, not the one in memory, so both
    // records have to be in the file before the mark is set.
    ASSERT_TRUE(queue()->saveHttpConfirmData());
    CounterUtility* save = CounterUtility::getInstance();
    // The function returns no other marks to store, so the call writes just the id of the granted
    // record.
    ASSERT_TRUE(save->storeAsOne([] { return std::vector<CounterUtility::StoredMark>{}; }, {granted}));

    // This removal stores the queue, which is the moment when marks are cleared, but the granted
    // record is still in it and its mark has to survive.
    ASSERT_TRUE(queue()->removeRecord(other));
    EXPECT_TRUE(save->holdsGrantedRecord(granted)) << "its record is still queued";
    ASSERT_TRUE(queue()->removeRecord(granted));
    EXPECT_FALSE(save->holdsGrantedRecord(granted));
}
