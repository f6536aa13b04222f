#include "foundation/HttpGameData.h"

#include <zlib.h>

#include <algorithm>
#include <initializer_list>
#include <random>
#include <set>

#include "foundation/CellData.h"
#include "foundation/CounterUtility.h"
#include "foundation/GameJson.h"
#include "foundation/HeartSystemUtil.h"
#include "foundation/StockCount.h"
#include "foundation/StoredGrant.h"
#include "QfKeys.h"
#include "ZelLibs/CryptoUtility.h"
#include "ZelLibs/ZelPCryptoUtility.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace {

constexpr const char* kDataMember = "data";
constexpr const char* kNotifyMember = "notify";
constexpr const char* kOwedMember = "owed_purchases";
constexpr const char* kPayTypeMember = "pay_type";
constexpr int kSigninDays = 7;

HttpGameData* instance = nullptr;

const unsigned char* queueKeyBytes()
{
    return reinterpret_cast<const unsigned char*>(QfKeys::confirmQueueKey().data());
}

// A queue member is a list or absent; anything else (a file of another
// shape) holds no records to send, so it is dropped.
void dropMalformedMember(Json::Value& root, const char* member)
{
    const Json::Value* found = GameJson::member(root, member);
    if (found != nullptr && !found->isNull() && !found->isArray()) {
        engine::log("HttpConfirmData: \"%s\" is not a list; it is dropped", member);
        root.removeMember(member);
    }
}

// One stock: the server's count becomes both the stored stock and the one
// carried into the level. The entry dialog starts a level from the stored
// stock, so a stored stock emptied here would throw the server's items away
// at the next level and tell the server so.
void applyItemStock(const Json::Value& lastData, const char* member, void (CounterUtility::*setStored)(int),
                    const char* storedKey, void (CounterUtility::*setCarried)(int), const char* carriedKey)
{
    int count = 0;
    if (!StockCount::read(lastData, member, "data.php", count)) {
        return;
    }
    CounterUtility* save = CounterUtility::getInstance();
    (save->*setStored)(count);
    save->setvalue(count, storedKey);
    (save->*setCarried)(count);
    save->setvalue(count, carriedKey);
}

Json::Value purchaseReport(int action, int keyId, int star)
{
    Json::Value record(Json::objectValue);
    record["action"] = action;
    record["key_id"] = keyId;
    record["star"] = star;
    return record;
}

// The record's id, or "" when it has none (a record of an older file).
std::string idOf(const Json::Value& record)
{
    const Json::Value* id = GameJson::member(record, HttpGameData::kIdMember);
    return id != nullptr && id->isString() ? id->asString() : "";
}

// The ids of the records in these members' lists, in order.
std::vector<std::string> idsIn(const Json::Value& root, std::initializer_list<const char*> members)
{
    std::vector<std::string> ids;
    for (const char* member : members) {
        const Json::Value* list = GameJson::member(root, member);
        for (Json::ArrayIndex index = 0; list != nullptr && list->isArray() && index < list->size(); ++index) {
            ids.push_back(idOf((*list)[index]));
        }
    }
    return ids;
}

bool contains(const std::vector<std::string>& ids, const std::string& id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The member's list without the records of these ids; null when none stay.
void withoutRecords(Json::Value& root, const char* member, const std::vector<std::string>& ids)
{
    const Json::Value* list = GameJson::member(root, member);
    Json::Value kept;
    for (Json::ArrayIndex index = 0; list != nullptr && list->isArray() && index < list->size(); ++index) {
        const Json::Value& record = (*list)[index];
        if (!contains(ids, idOf(record))) {
            kept.append(record);
        }
    }
    if (!root.isObject()) {
        root = Json::Value(Json::objectValue);
    }
    root[member] = std::move(kept);
}

// The save took the grant of the record when its answer came, and the
// record stayed queued only because its removal could not be stored.
bool isGrantTaken(const std::string& id)
{
    if (!CounterUtility::getInstance()->holdsGrantedRecord(id)) {
        return false;
    }
    engine::log("notify.php: the save took the grant of record %s already; nothing is granted", id.c_str());
    return true;
}

}  // namespace

HttpGameData* HttpGameData::getInstance()
{
    if (instance == nullptr) {
        instance = new HttpGameData();
    }
    return instance;
}

void HttpGameData::destroyInstance()
{
    delete instance;
    instance = nullptr;
}

std::string HttpGameData::makeRecordId()
{
    // A random prefix of the launch and a count: unique without a stored
    // counter, and a queue of them still compresses into the file.
    static const std::string launchPrefix = [] {
        static const char kDigits[] = "0123456789abcdef";
        std::random_device source;
        std::string prefix;
        for (int digit = 0; digit < 16; ++digit) {
            prefix += kDigits[source() % 16];
        }
        return prefix;
    }();
    static unsigned long long madeCount = 0;
    return launchPrefix + "-" + std::to_string(++madeCount);
}

std::string HttpGameData::append(const char* member, Json::Value record)
{
    if (!record.isMember(kIdMember)) {
        record[kIdMember] = makeRecordId();
    }
    const std::string id = record[kIdMember].asString();
    if (!queueRoot.isObject()) {
        queueRoot = Json::Value(Json::objectValue);
    }
    Json::Value& list = queueRoot[member];
    if (!list.isArray()) {
        list = Json::Value(Json::arrayValue);
    }
    list.append(std::move(record));
    return id;
}

std::string HttpGameData::httpGameDataConfirm(ShopNewItemType type, HttpGameDataConfirmAction action, int count)
{
    Json::Value record(Json::objectValue);
    record["type"] = static_cast<int>(type);
    record["action"] = static_cast<int>(action);
    record["count"] = count;
    const std::string id = append(kDataMember, std::move(record));
    std::string text = GameJson::write(queueRoot);
    text.pop_back();
    engine::log("httpGameDataConfirm:%s", text.c_str());
    return id;
}

std::string HttpGameData::httpGameNotifyConfirm(int action, int keyId, int star)
{
    const std::string id = makeRecordId();
    journalNotify(action, keyId, star, id);
    return id;
}

std::string HttpGameData::journalHeartSale(int slot, int hearts)
{
    Json::Value record = purchaseReport(kHeartSaleAction, slot, 0);
    record[kHeartCountMember] = hearts;
    return append(kNotifyMember, std::move(record));
}

void HttpGameData::journalNotify(int action, int keyId, int star, const std::string& id)
{
    if (holdsRecord(id)) {
        return;
    }
    Json::Value record = purchaseReport(action, keyId, star);
    record[kIdMember] = id;
    append(kNotifyMember, std::move(record));
}

bool HttpGameData::holdsRecord(const std::string& id) const
{
    return contains(heldRecordIds(), id);
}

bool HttpGameData::takeGrantReport(const std::string& id)
{
    removeRecord(id);
    return replayedGrantIds.count(id) == 0;
}

bool HttpGameData::removeRecord(const std::string& id)
{
    return dropRecords({id});
}

bool HttpGameData::store(Json::Value root)
{
    if (!writeQueue(root)) {
        engine::log("HttpConfirmData: the queue could not be stored; its records stay");
        return false;
    }
    queueRoot = std::move(root);
    CounterUtility::getInstance()->forgetGrantedRecordsBut(markedRecordIds());
    return true;
}

std::string HttpGameData::filePath()
{
    return engine::FileUtils::getInstance()->getWritablePath() + kFileName;
}

bool HttpGameData::saveHttpConfirmData()
{
    return writeQueue(queueRoot);
}

bool HttpGameData::writeQueue(const Json::Value& root)
{
    const std::string text = GameJson::write(root);
    engine::log("saveHttpConfirmData:%.*s", static_cast<int>(text.size() - 1), text.c_str());
    std::string compressed(kMaxCompressedBytes, '\0');
    uLongf compressedLength = static_cast<uLongf>(compressed.size());
    // The loader reads back at most kMaxTextBytes: a longer text is refused
    // here rather than written into a file that would load as an empty queue.
    if (text.size() > kMaxTextBytes ||
        compress(reinterpret_cast<Bytef*>(compressed.data()), &compressedLength,
                 reinterpret_cast<const Bytef*>(text.data()), static_cast<uLong>(text.size())) != Z_OK) {
        engine::log("%s", kFileErrorLine);
        return false;
    }
    std::string file(16 * (compressedLength / 16 + 1), '\0');
    const int fileLength = ZelPCryptoUtility::encodeAES128(reinterpret_cast<const unsigned char*>(compressed.data()),
                                                           static_cast<unsigned>(compressedLength), queueKeyBytes(),
                                                           reinterpret_cast<unsigned char*>(file.data()));
    file.resize(static_cast<std::size_t>(fileLength));
    return engine::FileUtils::getInstance()->writeDataToFile(file, filePath());
}

bool HttpGameData::readFile(Json::Value& root) const
{
    const engine::FileUtils* files = engine::FileUtils::getInstance();
    std::string file;
    // Its size is checked before it is read: no file is an empty queue, one
    // too large to be a queue file is a damaged one.
    if (!files->readFile(filePath(), kMaxFileBytes, file)) {
        return !files->isFileExist(filePath());
    }
    if (file.empty()) {
        return true;
    }
    if (file.size() % 16 != 0) {
        engine::log("HttpConfirmData: %zu bytes, not a queue file", file.size());
        return false;
    }
    std::vector<unsigned char> compressed(file.size());
    const int compressedLength =
        ZelPCryptoUtility::decodeAES128(reinterpret_cast<const unsigned char*>(file.data()),
                                        static_cast<unsigned>(file.size()), queueKeyBytes(), compressed.data());
    // One spare byte tells a text of exactly the longest length from a longer one.
    std::string text(kMaxTextBytes + 1, '\0');
    uLongf textLength = static_cast<uLongf>(text.size());
    if (compressedLength <= 0 ||
        uncompress(reinterpret_cast<Bytef*>(text.data()), &textLength, compressed.data(),
                   static_cast<uLong>(compressedLength)) != Z_OK ||
        textLength > kMaxTextBytes) {
        return false;
    }
    text.resize(textLength);
    return GameJson::parse(text, root) && (root.isNull() || root.isObject());
}

void HttpGameData::loadHttpData()
{
    Json::Value root;
    if (!readFile(root)) {
        engine::log("%s", kFileErrorLine);
        root = Json::Value();
    }
    dropMalformedMember(root, kDataMember);
    dropMalformedMember(root, kNotifyMember);
    queueRoot = std::move(root);
    sentDataIds.clear();
    sentNotifyIds.clear();
    if (tidyRecords(queueRoot)) {
        saveHttpConfirmData();
    }
}

bool HttpGameData::tidyRecords(Json::Value& root)
{
    bool isChanged = false;
    std::set<std::string> seen;
    for (const char* member : {kDataMember, kNotifyMember}) {
        const Json::Value* list = GameJson::member(root, member);
        if (list == nullptr || !list->isArray()) {
            continue;
        }
        Json::Value kept(Json::arrayValue);
        for (Json::Value record : *list) {
            const std::string id = idOf(record);
            // Not a record, or a second copy of one (the server applies an id
            // once): nothing more to send.
            if (!record.isObject() || (!id.empty() && seen.count(id) != 0)) {
                engine::log("HttpConfirmData: a \"%s\" entry that is no record, or a copy, is dropped", member);
                isChanged = true;
                continue;
            }
            if (id.empty()) {
                record[kIdMember] = makeRecordId();
                isChanged = true;
            }
            seen.insert(idOf(record));
            kept.append(std::move(record));
        }
        root[member] = std::move(kept);
    }
    return isChanged;
}

Json::Value HttpGameData::handOut(const char* member, std::vector<std::string>& sentIds) const
{
    sentIds.clear();
    const Json::Value* list = GameJson::member(queueRoot, member);
    if (list == nullptr || list->isNull()) {
        return Json::Value();
    }
    // The oldest first, always at least one, until the next would not fit.
    Json::Value part(Json::arrayValue);
    std::size_t partBytes = 2;
    for (const Json::Value& record : *list) {
        const std::size_t recordBytes = GameJson::write(record).size();
        if (!part.empty() && partBytes + recordBytes > kMaxPartBytes) {
            break;
        }
        partBytes += recordBytes;
        sentIds.push_back(idOf(record));
        part.append(record);
    }
    return part;
}

Json::Value HttpGameData::getHttpConfirm()
{
    // The server made these grants before it answered them, so before it
    // hears this request: the stocks it answers with hold them.
    grantsInDataReply = StoredGrant::unstoredRecordIds();
    return handOut(kDataMember, sentDataIds);
}

Json::Value HttpGameData::getHttpNotifyConfirm()
{
    return handOut(kNotifyMember, sentNotifyIds);
}

bool HttpGameData::reset(const char* member, std::vector<std::string>& sentIds, bool logsSteps)
{
    Json::Value root = queueRoot;
    withoutRecords(root, member, sentIds);
    if (logsSteps) {
        engine::log("httpOnConfirmDataRequestCB2");
        engine::log("%s", root[member].isNull() ? "httpOnConfirmDataRequestCB3" : "httpOnConfirmDataRequestCB4");
    }
    if (!store(std::move(root))) {
        return false;
    }
    sentIds.clear();
    return true;
}

std::vector<std::string> HttpGameData::heldRecordIds() const
{
    return idsIn(queueRoot, {kDataMember, kNotifyMember});
}

std::vector<std::string> HttpGameData::markedRecordIds() const
{
    return idsIn(queueRoot, {kDataMember, kNotifyMember, kOwedMember});
}

void HttpGameData::journalOwedPurchase(const OwedPurchase& purchase)
{
    if (contains(idsIn(queueRoot, {kOwedMember}), purchase.recordId)) {
        return;
    }
    Json::Value entry(Json::objectValue);
    entry[kIdMember] = purchase.recordId;
    entry[kPayTypeMember] = purchase.payType;
    append(kOwedMember, std::move(entry));
}

void HttpGameData::settleOwedPurchase(const std::string& recordId)
{
    settleOwedPurchases({recordId});
}

void HttpGameData::settleOwedPurchases(const std::vector<std::string>& ids)
{
    Json::Value root = queueRoot;
    withoutRecords(root, kOwedMember, ids);
    if (root[kOwedMember].isNull()) {
        root.removeMember(kOwedMember);
    }
    store(std::move(root));
}

std::vector<HttpGameData::OwedPurchase> HttpGameData::resumeOwedPurchases()
{
    std::vector<OwedPurchase> resumed;
    std::vector<std::string> settled;
    const Json::Value* owed = GameJson::member(queueRoot, kOwedMember);
    for (Json::ArrayIndex index = 0; owed != nullptr && owed->isArray() && index < owed->size(); ++index) {
        OwedPurchase purchase;
        purchase.recordId = idOf((*owed)[index]);
        if (purchase.recordId.empty() || !GameJson::readInt((*owed)[index], kPayTypeMember, purchase.payType)) {
            engine::log("HttpConfirmData: an owed purchase without an id or a pay type is dropped");
            settled.push_back(purchase.recordId);
        } else if (CounterUtility::getInstance()->holdsGrantedRecord(purchase.recordId)) {
            settled.push_back(purchase.recordId);
        } else {
            resumed.push_back(purchase);
        }
    }
    if (!settled.empty()) {
        settleOwedPurchases(settled);
    }
    return resumed;
}

bool HttpGameData::dropRecords(const std::vector<std::string>& ids)
{
    Json::Value root = queueRoot;
    withoutRecords(root, kDataMember, ids);
    withoutRecords(root, kNotifyMember, ids);
    return store(std::move(root));
}

bool HttpGameData::resetHttpConfirm()
{
    return reset(kDataMember, sentDataIds, true);
}

bool HttpGameData::resetHttpNotifyConfirm(const std::vector<char>* reply)
{
    std::vector<Json::Value> heartSales;
    std::vector<std::string> grantIds;
    const Json::Value* list = GameJson::member(queueRoot, kNotifyMember);
    for (Json::ArrayIndex index = 0; list != nullptr && list->isArray() && index < list->size(); ++index) {
        const Json::Value& record = (*list)[index];
        const std::string id = idOf(record);
        const int action = GameJson::intOr(record, "action", 0);
        const bool isGrant = action == kHeartSaleAction || action == kSigninAction || action == kVideoAction;
        if (!isGrant || !contains(sentNotifyIds, id) || isGrantTaken(id)) {
            continue;
        }
        if (action == kHeartSaleAction) {
            heartSales.push_back(record);
        } else {
            grantIds.push_back(id);
        }
    }
    if (!reset(kNotifyMember, sentNotifyIds, false)) {
        return false;
    }
    for (const Json::Value& sale : heartSales) {
        if (heartSaleReplay) {
            heartSaleReplay(sale);
        }
    }
    replayGrants(reply, grantIds);
    return true;
}

// Only a grant of a report this reply answers is made, each id once: the
// report has left the queue, so no later replay grants it again, and its
// own answer, should it still come, grants nothing. So the save takes the
// grant whole or not at all; one it cannot take is on the server's account,
// and the next "data.php" reply's stocks bring it back.
void HttpGameData::replayGrants(const std::vector<char>* reply, const std::vector<std::string>& grantIds)
{
    Json::Value root;
    if (grantIds.empty() || !decodeBody(reply, root)) {
        return;
    }
    const Json::Value* grants = GameJson::member(root, "grants");
    for (Json::ArrayIndex index = 0; grants != nullptr && grants->isArray() && index < grants->size(); ++index) {
        const Json::Value& grant = (*grants)[index];
        const std::string id = idOf(grant);
        int itemId = 0;
        int count = 0;
        if (!contains(grantIds, id) || replayedGrantIds.count(id) != 0 ||
            !GameJson::readInt(grant, "item_id", itemId) ||
            !StockCount::read(grant, "item_count", "notify.php", count)) {
            continue;
        }
        replayedGrantIds.insert(id);
        if (grantReplay) {
            StoredGrant::store(
                "a replayed reward", StoredGrant::Source::Server, [&] { grantReplay(itemId, count); }, {}, id);
        }
    }
}

std::string HttpGameData::decodeRequestData(const std::vector<char>* body)
{
    if (body == nullptr) {
        return "";
    }
    return ZelLibs::CryptoUtility::decodeData(std::string(body->begin(), body->end()), QfKeys::serverDataKey(), 0);
}

std::string HttpGameData::decodeRequestData(const char* requestBody)
{
    if (requestBody == nullptr) {
        return "";
    }
    return ZelLibs::CryptoUtility::decodeData(requestBody, QfKeys::serverDataKey(), 0);
}

bool HttpGameData::decodeBody(const std::vector<char>* body, Json::Value& root)
{
    if (body == nullptr) {
        return false;
    }
    const std::string text = decodeRequestData(body);
    if (text.empty() || !GameJson::parse(text, root) || !root.isObject()) {
        engine::log("reply: %zu bytes that do not decode to a JSON object; ignored", body->size());
        return false;
    }
    return true;
}

void HttpGameData::parseCheckListData(const std::vector<char>* body)
{
    Json::Value root;
    if (!decodeBody(body, root)) {
        return;
    }
    int signinNumber = 0;
    const Json::Value* marks = GameJson::member(root, "check_list");
    // The sign-in screen indexes its seven days with the day: anything else is refused.
    if (!GameJson::readInt(root, "check_num", signinNumber) || signinNumber < 1 || signinNumber > kSigninDays ||
        marks == nullptr || !marks->isArray()) {
        engine::log("check_list.php: no day number 1 to 7 or no list of marks; the sign-in marks stay");
        return;
    }
    CounterUtility* save = CounterUtility::getInstance();
    save->setSigninDay(signinNumber - 1);
    for (int day = 0; day < kSigninDays; ++day) {
        const Json::Value& mark = (*marks)[day];
        if (mark.isBool() && mark.asBool()) {
            save->setHasSignin(day);
        } else {
            save->setNotSignin(day);
        }
    }
    // The save's check when it opened saw the day the last launch stored,
    // which on a new day is yesterday's; the map offers the sign-in by the
    // server's today.
    save->showSignin = !save->getHasSignin(save->getSigninDay());
}

void HttpGameData::parseDataResponseData(const std::vector<char>* body)
{
    Json::Value root;
    if (decodeBody(body, root)) {
        applyLastData(root);
    }
}

void HttpGameData::applyLastData(const Json::Value& root)
{
    const Json::Value* lastData = GameJson::member(root, "last_data");
    if (lastData == nullptr || !lastData->isObject()) {
        return;
    }
    CounterUtility* save = CounterUtility::getInstance();
    int value = 0;
    if (StockCount::read(*lastData, "coins", "data.php", value)) {
        save->setCurrentGold(value);
        save->setvalue(value, "CurrentGold");
    }
    if (StockCount::read(*lastData, "heart", "data.php", value)) {
        HeartSystemUtil* hearts = HeartSystemUtil::getInstance();
        hearts->setCurHearts(value);
        hearts->saveTime();
    }
    applyItemStock(*lastData, "bomb", &CounterUtility::setCurrentBoom, "CurrentBoom", &CounterUtility::setGameBoom,
                   "GameBoom");
    applyItemStock(*lastData, "color_ball", &CounterUtility::setCurrentColor, "CurrentColor",
                   &CounterUtility::setGameColor, "GameColor");
    applyItemStock(*lastData, "path_sign", &CounterUtility::setCurrentMock, "CurrentMock",
                   &CounterUtility::setGameMock, "GameMock");
}

bool HttpGameData::parseCommonBoolData(const std::vector<char>* body, const char* key)
{
    Json::Value root;
    if (!decodeBody(body, root)) {
        return false;
    }
    const Json::Value* value = GameJson::member(root, key);
    return value != nullptr && value->isConvertibleTo(Json::booleanValue) && value->asBool();
}

int HttpGameData::parseCommonIntData(const std::vector<char>* body, const char* key)
{
    Json::Value root;
    if (!decodeBody(body, root)) {
        return 0;
    }
    return GameJson::intOr(root, key, 0);
}

void HttpGameData::parseGoldListData(const std::vector<char>* body, int (&counts)[4], int (&pluses)[4],
                                     int (&ids)[4])
{
    Json::Value root;
    if (!decodeBody(body, root)) {
        return;
    }
    const Json::Value* list = GameJson::member(root, "list");
    if (list == nullptr || !list->isArray()) {
        engine::log("shop_coins.php: no list of gold packs; the shop keeps its packs");
        return;
    }
    for (Json::ArrayIndex pack = 0; pack < 4; ++pack) {
        const Json::Value& entry = (*list)[pack];
        ids[pack] = GameJson::intOr(entry, "id", 0);
        counts[pack] = StockCount::readOrZero(entry, "count", "shop_coins.php");
        pluses[pack] = StockCount::readOrZero(entry, "plus", "shop_coins.php");
    }
}

bool HttpGameData::applyDataReply(const std::vector<char>* body)
{
    Json::Value root;
    const Json::Value* status = nullptr;
    if (decodeBody(body, root)) {
        status = GameJson::member(root, "data_status");
    }
    if (status == nullptr || !status->isBool()) {
        engine::log("data.php: the reply carries no \"data_status\"; the records stay queued");
        return false;
    }
    if (!status->asBool()) {
        takeServerStocks(root);
    }
    // Records the server has applied and that could not be dropped go out
    // again; the server knows their ids and applies them no second time.
    if (!resetHttpConfirm()) {
        return false;
    }
    // A grant of the server's that the save could not take is in the
    // server's stocks; they are the player's once no record of ours is left
    // for the server to hear.
    const Json::Value* left = GameJson::member(queueRoot, kDataMember);
    if (status->asBool() && StoredGrant::isServerAhead() && (left == nullptr || left->empty())) {
        takeServerStocks(root);
    }
    return true;
}

void HttpGameData::takeServerStocks(const Json::Value& root) const
{
    StoredGrant::takeServerStocks([&root] { applyLastData(root); }, grantsInDataReply);
}

Json::Value HttpGameData::getLastDataJson()
{
    const CounterUtility* save = CounterUtility::getInstance();
    Json::Value stocks(Json::objectValue);
    stocks["coins"] = save->getCurrentGold();
    stocks["heart"] = HeartSystemUtil::getInstance()->getCurHearts();
    stocks["bomb"] = save->getCurrentBoom();
    stocks["color_ball"] = save->getCurrentColor();
    stocks["path_sign"] = save->getCurrentMock();
    return stocks;
}

Json::Value HttpGameData::getLevelRequestJson(int level)
{
    const engine::RefPtr<CellData> record = CounterUtility::getInstance()->getCellInfoOf(level);
    Json::Value entry(Json::objectValue);
    entry["smallLevel"] = level;
    entry["smallLevelStar"] = record->currentStar;
    entry["bestScore"] = record->bestScore;
    entry["smallLevelIsLock"] = record->locked;
    Json::Value body(Json::objectValue);
    body["level"].append(std::move(entry));
    return body;
}
