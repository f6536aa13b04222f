#pragma once

#include <cstddef>
#include <functional>
#include <set>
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

    // The member of every record that names it: made once, when the record
    // is made, so the server can apply a record once however often it comes.
    static constexpr const char* kIdMember = "id";
    // The action of a purchase report whose sale the server makes itself (a
    // heart slot for gold): the game grants it once the server has it.
    static constexpr int kHeartSaleAction = 3;
    // The hearts a heart sale report adds: what fitted below the cap when
    // the sale was asked for.
    static constexpr const char* kHeartCountMember = "count";
    // The actions of the report of a sign-in and of a video reward asked of
    // the server, journaled before the request goes out: the server makes
    // the grant, and a replayed report brings back what it was when the
    // request's own answer was lost.
    static constexpr int kSigninAction = 4;
    static constexpr int kVideoAction = 5;
    // At most this much record text goes out in one request, leaving room in
    // the server's limit on a body's text (kMaxTextBytes) for the rest of it.
    static constexpr std::size_t kMaxPartBytes = kMaxTextBytes - 1024;

    // Made on first use with an empty queue; the application loads the file.
    static HttpGameData* getInstance();
    // The application's shutdown.
    static void destroyInstance();
    // A new record id, unlike any made before on any launch.
    static std::string makeRecordId();

    // Appends a record and gives back its id. Neither saves: each producer
    // saves right after.
    std::string httpGameDataConfirm(ShopNewItemType type, HttpGameDataConfirmAction action, int count);
    std::string httpGameNotifyConfirm(int action, int keyId, int star);
    // The report of a heart sale asked of the server, with the hearts it adds.
    std::string journalHeartSale(int slot, int hearts);
    // Appends the report under an id made before, unless the queue holds it.
    void journalNotify(int action, int keyId, int star, const std::string& id);
    bool holdsRecord(const std::string& id) const;
    // The request journaled under this id was answered: its report leaves
    // the queue. False when a replay of this process has granted it already
    // (the answer came late), so the answer grants nothing.
    bool takeGrantReport(const std::string& id);
    // The server has applied the record: it leaves the queue once the queue
    // without it is stored. False, keeping it, when the file cannot be written.
    bool removeRecord(const std::string& id);
    // Writes the whole queue: a new file renamed over the old one, so a crash
    // or a full disk leaves the previous queue. False, keeping the old file,
    // when the queue does not fit or the file cannot be written.
    bool saveHttpConfirmData();
    // Replaces the queue with the file's. A missing file leaves it empty
    // silently; a damaged one leaves it empty with the error line. Records of
    // an older file, which have no id, are given one and stored; entries that
    // are no record, and copies of a record, are dropped.
    void loadHttpData();

    // A copy of the oldest records for sending, as many as fit in one request
    // (null when there are none); they count as sent until the matching reset.
    Json::Value getHttpConfirm();
    Json::Value getHttpNotifyConfirm();
    // The server took what was sent: drops it, keeps what came since, saves.
    // False, keeping the records, when the queue without them cannot be stored.
    bool resetHttpConfirm();
    // The reply's "grants" name what the server granted under the id of a
    // sign-in or video report sent: each is handed to the grant replay and
    // stored as the server's grant (StoredGrant), with its id marked. A
    // report whose grant the save took already (its answer came, but its
    // removal could not be stored) leaves the queue granting nothing; so
    // does such a heart sale.
    bool resetHttpNotifyConfirm(const std::vector<char>* reply = nullptr);
    // Called with each heart sale report that the server took at a replay.
    void setHeartSaleReplay(std::function<void(const Json::Value&)> handler) { heartSaleReplay = std::move(handler); }
    // Called with the item and count of each grant a replay brought back, to
    // add it to the stocks in memory; the replay stores them.
    void setGrantReplay(std::function<void(int, int)> handler) { grantReplay = std::move(handler); }

    const Json::Value& getQueueRoot() const { return queueRoot; }

    // A billed purchase whose report is journaled and whose grant the save
    // has still to take. The save and the queue are two files: it is kept in
    // the queue file, in the store that keeps its report, until the grant is
    // stored with its record's mark, so that a quit in between cannot leave
    // the pack booked on the server and the gold never granted. The server
    // never sees the list; an older build ignores it.
    struct OwedPurchase {
        std::string recordId;
        int payType = 0;
    };
    // Neither saves: the report's store keeps it. Once per record.
    void journalOwedPurchase(const OwedPurchase& purchase);
    // Its grant is stored with its mark. Left in the file when the queue
    // cannot be stored: the mark settles it at the next start.
    void settleOwedPurchase(const std::string& recordId);
    // At start: the owed purchases whose mark the save holds are settled;
    // the others are given back, to be granted.
    std::vector<OwedPurchase> resumeOwedPurchases();

    // The ids of every record the queue holds now.
    std::vector<std::string> heldRecordIds() const;
    // Drops these records and saves: a new account took them with the stocks
    // they were already part of. False, keeping them, when the queue without
    // them cannot be stored.
    bool dropRecords(const std::vector<std::string>& ids);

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
    // changes and the records stay for the next replay: false; false too
    // when the queue without them cannot be stored (they stay). While the
    // server holds a grant the save could not store (StoredGrant), its
    // stocks are taken whatever the status once no record is left queued.
    bool applyDataReply(const std::vector<char>* body);
    // The save's stocks in the shape of the server's "last_data".
    static Json::Value getLastDataJson();

    // The body of the level report of one level, from its stored record.
    static Json::Value getLevelRequestJson(int level);

private:
    HttpGameData() = default;

    std::string append(const char* member, Json::Value record);
    Json::Value handOut(const char* member, std::vector<std::string>& sentIds) const;
    bool reset(const char* member, std::vector<std::string>& sentIds, bool logsSteps);
    bool store(Json::Value root);
    static bool writeQueue(const Json::Value& root);
    // The queue's records and its owed purchases: the marks kept in the save.
    std::vector<std::string> markedRecordIds() const;
    // Stores the queue without the owed purchases of these ids.
    void settleOwedPurchases(const std::vector<std::string>& ids);
    // Gives each record without an id (an older file's) one and drops what
    // is no record or a copy of one; true when the root changed.
    static bool tidyRecords(Json::Value& root);
    static void applyLastData(const Json::Value& root);
    // The reply's "last_data" applied and stored as one, with the marks of
    // the grants it holds whose reports may still be queued.
    void takeServerStocks(const Json::Value& root) const;
    void replayGrants(const std::vector<char>* reply, const std::vector<std::string>& grantIds);
    static std::string filePath();
    static bool decodeBody(const std::vector<char>* body, Json::Value& root);
    bool readFile(Json::Value& root) const;

    Json::Value queueRoot;
    std::vector<std::string> sentDataIds;
    std::vector<std::string> sentNotifyIds;
    std::function<void(const Json::Value&)> heartSaleReplay;
    std::function<void(int, int)> grantReplay;
    std::set<std::string> replayedGrantIds;
    // The records of the server's grants the save could not store when the
    // last "data.php" request was made.
    std::vector<std::string> grantsInDataReply;
};
