/*
 * Turns save values into encrypted blobs and back, and passes purchase, video and statistics
 * requests to the Java activity, beside small helpers for prices, file lists, dialogs and time.
 * encode compresses and then encrypts; decode undoes the two in reverse order, with the same key
 * and length limit. buyItem and finishOrder register the receiver with globalSchedule before they
 * call Java.
 */
#include "foundation/GameUtil.h"

#include <json/value.h>
#include <zlib.h>

#include "foundation/CounterUtility.h"
#include "foundation/GameJson.h"
#include "foundation/GlobalSchedule.h"
#include "QfKeys.h"
#include "foundation/ReusableDeflater.h"
#include "ZelLibs/ZelPCryptoUtility.h"
#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Clock.h"
#include "engine/FileUtils.h"
#include "engine/JavaBridge.h"
#include "engine/Log.h"
#include "engine/Node.h"

namespace {

constexpr std::size_t kAesBlock = 16;

// The cipher gets this pointer without a length, so the key must hold at least the 16 bytes that
// AES-128 reads.
const unsigned char* saveKeyBytes()
{
    return reinterpret_cast<const unsigned char*>(QfKeys::saveDataKey().data());
}

void callActivity(const char* method)
{
    engine::JavaBridge::callStaticVoidMethod(engine::JavaBridge::kAppActivity, method,
                                             engine::JavaBridge::kVoidSignature);
}

// Java methods are found by name and signature together, so a method that takes an int needs this
// overload.
void callActivity(const char* method, int argument)
{
    engine::JavaBridge::callStaticVoidMethod(engine::JavaBridge::kAppActivity, method,
                                             engine::JavaBridge::kIntSignature, argument);
}

}  // namespace

std::string GameUtil::encode(const std::string& text)
{
    // An empty text passes and still compresses to a few bytes, so its blob is not empty and ""
    // can only mean a failure.
    if (text.size() > kMaxSaveValueLength) {
        engine::log("save value: %zu bytes, at most %zu are stored", text.size(), kMaxSaveValueLength);
        return "";
    }
    // The save runs on the main thread only, so one compression stream serves every value.
    static ReusableDeflater deflater;
    std::string compressed;
    if (!deflater.compress(text, compressed)) {
        engine::log("save value: compression of %zu bytes failed", text.size());
        return "";
    }
    // PKCS#7 adds 1 to 16 bytes, a whole block when the input already fills its last one: 20
    // compressed bytes need 32, and 16 need 32 as well.
    std::string blob((compressed.size() / kAesBlock + 1) * kAesBlock, '\0');
    const int written =
        ZelPCryptoUtility::encodeAES128(reinterpret_cast<const unsigned char*>(compressed.data()),
                                        static_cast<unsigned>(compressed.size()), saveKeyBytes(),
                                        reinterpret_cast<unsigned char*>(blob.data()));
    blob.resize(static_cast<std::size_t>(written));
    return blob;
}

std::string GameUtil::decode(const std::string& blob)
{
    // An empty blob reads as an empty text without the log line that a damaged one gets.
    if (blob.empty()) {
        return "";
    }
    if (blob.size() % kAesBlock != 0) {
        engine::log("save value: %zu bytes, not whole cipher blocks", blob.size());
        return "";
    }
    std::string deciphered(blob.size(), '\0');
    const int length = ZelPCryptoUtility::decodeAES128(reinterpret_cast<const unsigned char*>(blob.data()),
                                                       static_cast<unsigned>(blob.size()), saveKeyBytes(),
                                                       reinterpret_cast<unsigned char*>(deciphered.data()));
    // The spare byte tells a text of exactly the longest length from a longer one.
    std::string text(kMaxSaveValueLength + 1, '\0');
    uLongf textLength = static_cast<uLongf>(text.size());
    // The length is tested first because a negative one would turn into a huge unsigned size.
    // textLength goes in as the buffer's capacity and comes back as the text's size: a text of
    // 4097 bytes fits the buffer and is refused by the last test, while a longer one already fails
    // in uncompress.
    if (length <= 0 || uncompress(reinterpret_cast<Bytef*>(text.data()), &textLength,
                                  reinterpret_cast<const Bytef*>(deciphered.data()),
                                  static_cast<uLong>(length)) != Z_OK ||
        textLength > kMaxSaveValueLength) {
        engine::log("save value: %zu-byte blob does not decode", blob.size());
        return "";
    }
    text.resize(textLength);
    return text;
}

std::vector<std::string> GameUtil::getFilesNameList(const std::string& path)
{
    std::vector<std::string> names;
    const std::string text = engine::FileUtils::getInstance()->getStringFromFile(path);
    Json::Value root;
    if (!GameJson::parse(text, root) || !root.isObject()) {
        return names;
    }
    // Looking up a name throws on an array or a plain value, hence the isObject test before it. A
    // missing member reads as null, which the next test turns away.
    const Json::Value& list = root["fileName"];
    if (!list.isArray()) {
        return names;
    }
    for (const Json::Value& name : list) {
        if (name.isString()) {
            names.push_back(name.asString());
        }
    }
    return names;
}

void GameUtil::playVideo()
{
    callActivity("initUnitVideo");
}

void GameUtil::buyItem(GlobalMessageDelegate* delegate, PayType payType)
{
    if (globalSchedule == nullptr) {
        engine::log("buyItem %d: no purchase schedule yet, the result would have no receiver", payType);
    } else {
        // Replaces the receiver registered before. It is done ahead of the Java call, so a result
        // that comes back quickly already finds the new one.
        globalSchedule->setDelegate(delegate);
    }
    callActivity("doBilling", payType);
}

void GameUtil::kestrumPause()
{
    callActivity("kestrumPause");
}

void GameUtil::finishOrder(GlobalMessageDelegate* delegate)
{
    if (globalSchedule != nullptr) {
        globalSchedule->setDelegate(delegate);
    }
    callActivity("doFinishOrder");
}

void GameUtil::statisticsGold()
{
    callActivity("statisticsGold");
}

void GameUtil::statisticsStartGame()
{
    callActivity("statisticsStartGame");
}

void GameUtil::statisticsEnterGame(int level)
{
    callActivity("statisticsEnterGame", level);
}

void GameUtil::statisticsSignIn(int day)
{
    callActivity("statisticsSignIn", day);
}

void GameUtil::setDeviceId()
{
    CounterUtility* save = CounterUtility::getInstance();
    // The first id stored is kept, even if the activity would later report another. An empty
    // answer leaves the id empty, so the next call asks again.
    if (!save->getDeviceId().empty()) {
        return;
    }
    save->setDeviceId(getDeviceIdOfActivity());
}

std::string GameUtil::getDeviceIdOfActivity()
{
    std::string deviceId;
    engine::JavaBridge::callStaticStringMethod(engine::JavaBridge::kAppActivity, "getDeviceId",
                                               engine::JavaBridge::kStringSignature, deviceId);
    return deviceId;
}

int GameUtil::getItemPrice(ShopNewItemType type)
{
    switch (type) {
    case ShopNewItemTypeBoom:
    case ShopNewItemTypeColor:
    case ShopNewItemTypeMock:
        return 300;
    case ShopNewItemTypeThreeStar:
        return 400;
    // A new item type needs its own case, or its price here is 0.
    default:
        return 0;
    }
}

void GameUtil::runLayerScaleAction(engine::Node* node, const std::function<void()>& callback)
{
    node->setScale(0.1f);
    // The start at 0.1 is the size that kDimScaleTight counts on: 10 times 0.1 just covers the
    // screen. The callback comes last in the sequence, so it runs once the node is back at exactly
    // 1.0.
    node->runAction(engine::Sequence::create(engine::ScaleTo::create(0.2f, 1.15f), engine::ScaleTo::create(0.1f, 0.98f),
                                             engine::ScaleTo::create(0.1f, 1.0f), engine::CallFunc::create(callback)));
}

std::int64_t GameUtil::getNowTimeOfDay()
{
    // The result is a multiple of 1000, so two calls within the same second give the same value
    // and cannot time anything shorter.
    return engine::Clock::nowSeconds() * 1000;
}
