#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <json/value.h>

#include "foundation/HttpGameDataConfirmAction.h"
#include "foundation/ShopNewItemType.h"

// The queue of changes the server has still to confirm ("data": change
// records) and of purchases it failed to take ("notify": purchase reports),
// kept in the encrypted file "HttpConfirmData" of the writable folder; and
// the parsers that write what a server reply carries into the save, the
// heart timer or a caller's tables. Main thread only.
class HttpGameData {
public:
    // The file holds at most this much zlib stream ...
    static constexpr std::size_t kMaxCompressedBytes = 20480;
    // ... so the file, its AES-128 framing, at most this many bytes.
    static constexpr std::size_t kMaxFileBytes = 16 * (kMaxCompressedBytes / 16 + 1);
    // The longest queue text kept: what one reply or request body may hold.
    static constexpr std::size_t kMaxTextBytes = 102400;
    static constexpr const char* kFileName = "HttpConfirmData";
    // Logged whenever the file cannot be written or read back.
    static constexpr const char* kFileErrorLine = "uncompress http game data confirm has error !";

    // Made on first use with an empty queue; the application loads the file.
    static HttpGameData* getInstance();
    // The application's shutdown.
    static void destroyInstance();

    // Appends a record. Neither saves: each producer saves right after.
    void httpGameDataConfirm(ShopNewItemType type, HttpGameDataConfirmAction action, int count);
    void httpGameNotifyConfirm(int action, int keyId, int star);
    // Writes the whole queue: a new file renamed over the old one, so a crash
    // or a full disk leaves the previous queue. False, keeping the old file,
    // when the queue does not fit or the file cannot be written.
    bool saveHttpConfirmData();
    // Replaces the queue with the file's. A missing file leaves it empty
    // silently; a damaged one leaves it empty with the error line.
    void loadHttpData();

    // A copy of the records for sending (null when there are none); they
    // count as sent until the matching reset.
    Json::Value getHttpConfirm();
    Json::Value getHttpNotifyConfirm();
    // The server took what was sent: drops it, keeps what came since, saves.
    void resetHttpConfirm();
    void resetHttpNotifyConfirm();

    const Json::Value& getQueueRoot() const { return queueRoot; }

    struct RecordCounts {
        int data = 0;
        int notify = 0;
    };
    RecordCounts countRecords() const;
    // Drops the first records of each list (the rest came since) and saves:
    // a new account took them with the stocks they were already part of.
    void dropFirstRecords(const RecordCounts& counts);

    // Reply parsers. A body that is null, does not decode, or lacks what a
    // parser needs changes nothing.
    // The plain text of a reply body or of a request body we sent; "" when
    // it does not decode.
    static std::string decodeRequestData(const std::vector<char>* body);
    static std::string decodeRequestData(const char* requestBody);
    // "check_list.php": today's sign-in day and the seven signed marks.
    static void parseCheckListData(const std::vector<char>* body);
    // "data.php": each member of "last_data" that is a count a player can
    // have replaces the local value (gold, hearts, the three item stocks).
    static void parseDataResponseData(const std::vector<char>* body);
    // The boolean member; false without a body or such a member.
    static bool parseCommonBoolData(const std::vector<char>* body, const char* key);
    // The integer member; 0 without a body or such a member.
    static int parseCommonIntData(const std::vector<char>* body, const char* key);
    // "shop_coins.php": the four gold packs; a pack or member the list lacks,
    // or a count or bonus no player can have, is 0. Without a list the tables stay as they are.
    static void parseGoldListData(const std::vector<char>* body, int (&counts)[4], int (&pluses)[4], int (&ids)[4]);
    // A "data.php" reply of status 200. When it decodes and carries
    // "data_status", the server's state replaces the local one if it says
    // false, and the sent records are dropped: true. Otherwise nothing
    // changes and the records stay for the next replay: false.
    bool applyDataReply(const std::vector<char>* body);
    // The save's stocks in the shape of the server's "last_data".
    static Json::Value getLastDataJson();

    // The body of the level report of one level, from its stored record.
    static Json::Value getLevelRequestJson(int level);

private:
    HttpGameData() = default;

    void append(const char* member, Json::Value record);
    Json::Value handOut(const char* member, int& sentCount);
    void reset(const char* member, int& sentCount, bool logsSteps);
    int recordCount(const char* member) const;
    void dropFirst(const char* member, int count, int& sentCount);
    static void applyLastData(const Json::Value& root);
    static std::string filePath();
    static bool decodeBody(const std::vector<char>* body, Json::Value& root);
    bool readFile(Json::Value& root) const;

    Json::Value queueRoot;
    int sentDataCount = 0;
    int sentNotifyCount = 0;
};
