#include "foundation/HttpGameData.h"

#include <zlib.h>

#include <algorithm>

#include "foundation/CellData.h"
#include "foundation/CounterUtility.h"
#include "foundation/GameJson.h"
#include "foundation/HeartSystemUtil.h"
#include "foundation/StockCount.h"
#include "QfKeys.h"
#include "ZelLibs/CryptoUtility.h"
#include "ZelLibs/ZelPCryptoUtility.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace {

constexpr const char* kDataMember = "data";
constexpr const char* kNotifyMember = "notify";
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

// The three steps of one stock: the stored stock is emptied, the server's
// count becomes the stock carried into the level.
void applyItemStock(const Json::Value& lastData, const char* member, void (CounterUtility::*setStored)(int),
                    const char* storedKey, void (CounterUtility::*setCarried)(int), const char* carriedKey)
{
    int count = 0;
    if (!StockCount::read(lastData, member, "data.php", count)) {
        return;
    }
    CounterUtility* save = CounterUtility::getInstance();
    (save->*setStored)(0);
    save->setvalue(0, storedKey);
    (save->*setCarried)(count);
    save->setvalue(count, carriedKey);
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

void HttpGameData::append(const char* member, Json::Value record)
{
    if (!queueRoot.isObject()) {
        queueRoot = Json::Value(Json::objectValue);
    }
    Json::Value& list = queueRoot[member];
    if (!list.isArray()) {
        list = Json::Value(Json::arrayValue);
    }
    list.append(std::move(record));
}

void HttpGameData::httpGameDataConfirm(ShopNewItemType type, HttpGameDataConfirmAction action, int count)
{
    Json::Value record(Json::objectValue);
    record["type"] = static_cast<int>(type);
    record["action"] = static_cast<int>(action);
    record["count"] = count;
    append(kDataMember, std::move(record));
    std::string text = GameJson::write(queueRoot);
    text.pop_back();
    engine::log("httpGameDataConfirm:%s", text.c_str());
}

void HttpGameData::httpGameNotifyConfirm(int action, int keyId, int star)
{
    Json::Value record(Json::objectValue);
    record["action"] = action;
    record["key_id"] = keyId;
    record["star"] = star;
    append(kNotifyMember, std::move(record));
}

std::string HttpGameData::filePath()
{
    return engine::FileUtils::getInstance()->getWritablePath() + kFileName;
}

bool HttpGameData::saveHttpConfirmData()
{
    const std::string text = GameJson::write(queueRoot);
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
    sentDataCount = 0;
    sentNotifyCount = 0;
}

Json::Value HttpGameData::handOut(const char* member, int& sentCount)
{
    const Json::Value* list = GameJson::member(queueRoot, member);
    if (list == nullptr || list->isNull()) {
        return Json::Value();
    }
    sentCount = static_cast<int>(list->size());
    return *list;
}

Json::Value HttpGameData::getHttpConfirm()
{
    return handOut(kDataMember, sentDataCount);
}

Json::Value HttpGameData::getHttpNotifyConfirm()
{
    return handOut(kNotifyMember, sentNotifyCount);
}

void HttpGameData::reset(const char* member, int& sentCount, bool logsSteps)
{
    const Json::Value* list = GameJson::member(queueRoot, member);
    const int length = list == nullptr ? 0 : static_cast<int>(list->size());
    Json::Value newer;
    if (sentCount < length) {
        newer = Json::Value(Json::arrayValue);
        for (int index = std::max(sentCount, 0); index < length; ++index) {
            newer.append((*list)[index]);
        }
    }
    if (logsSteps) {
        engine::log("httpOnConfirmDataRequestCB2");
        engine::log("%s", newer.isNull() ? "httpOnConfirmDataRequestCB3" : "httpOnConfirmDataRequestCB4");
    }
    if (!queueRoot.isObject()) {
        queueRoot = Json::Value(Json::objectValue);
    }
    queueRoot[member] = std::move(newer);
    sentCount = 0;
    saveHttpConfirmData();
}

int HttpGameData::recordCount(const char* member) const
{
    const Json::Value* list = GameJson::member(queueRoot, member);
    return list == nullptr || !list->isArray() ? 0 : static_cast<int>(list->size());
}

HttpGameData::RecordCounts HttpGameData::countRecords() const
{
    return {recordCount(kDataMember), recordCount(kNotifyMember)};
}

void HttpGameData::dropFirst(const char* member, int count, int& sentCount)
{
    const int length = recordCount(member);
    if (count <= 0 || length == 0) {
        return;
    }
    const Json::Value& list = queueRoot[member];
    Json::Value newer;
    for (int index = std::min(count, length); index < length; ++index) {
        newer.append(list[index]);
    }
    queueRoot[member] = std::move(newer);
    sentCount = std::max(sentCount - count, 0);
}

void HttpGameData::dropFirstRecords(const RecordCounts& counts)
{
    dropFirst(kDataMember, counts.data, sentDataCount);
    dropFirst(kNotifyMember, counts.notify, sentNotifyCount);
    saveHttpConfirmData();
}

void HttpGameData::resetHttpConfirm()
{
    reset(kDataMember, sentDataCount, true);
}

void HttpGameData::resetHttpNotifyConfirm()
{
    reset(kNotifyMember, sentNotifyCount, false);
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
        applyLastData(root);
    }
    resetHttpConfirm();
    return true;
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
    CellData* record = CounterUtility::getInstance()->getCellInfoOf(level);
    Json::Value entry(Json::objectValue);
    entry["smallLevel"] = level;
    entry["smallLevelStar"] = record->currentStar;
    entry["bestScore"] = record->bestScore;
    entry["smallLevelIsLock"] = record->locked;
    record->release();
    Json::Value body(Json::objectValue);
    body["level"].append(std::move(entry));
    return body;
}
