/*
 * Packs save values into enciphered blobs, unpacks them again, and reads lists of names from JSON
 * files. Encoding compresses and then enciphers; decoding reverses the two steps under the same
 * key and the same length limit. Bad input gives an empty result, so callers cannot tell a failure
 * from an empty value by the result alone.
 */
#include "GameUtil.h"

#include <json/reader.h>
#include <json/value.h>
#include <zlib.h>

#include <memory>

#include "QfKeys.h"
#include "ReusableDeflater.h"
#include "ZelLibs/ZelPCryptoUtility.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace {

constexpr std::size_t kAesBlock = 16;

const unsigned char* saveKeyBytes()
{
    return reinterpret_cast<const unsigned char*>(QfKeys::saveDataKey().data());
}

}  // namespace

std::string GameUtil::encode(const std::string& text)
{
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
    // The padding adds 1 to 16 bytes, so the buffer is the next multiple of 16 strictly above the
    // compressed size: 20 bytes need 32, and 32 need 48. Rounding up alone would leave no room for
    // the padding of an exact multiple.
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
    // Even an empty text encodes to a whole block, so an empty blob holds no value and gets no log
    // line.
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
    // Going in, this is the room in the buffer, 4097 bytes; coming out, it is the length of the
    // text. A text of 4097 bytes inflates without error and is refused by the last test below.
    uLongf textLength = static_cast<uLongf>(text.size());
    // The length is tested first because a negative one, cast to uLong, would become a huge input
    // size.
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
    Json::CharReaderBuilder builder;
    builder["allowComments"] = true;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string error;
    // The object test comes before the lookup by name, which jsoncpp does not allow on an array or
    // a plain value. A missing "fileName" then reads as null and fails the array test.
    if (!reader->parse(text.data(), text.data() + text.size(), &root, &error) || !root.isObject()) {
        return names;
    }
    const Json::Value& list = root["fileName"];
    if (!list.isArray()) {
        return names;
    }
    for (const Json::Value& name : list) {
        // Other entries are skipped: ["a.png", 3, "b.png"] gives two names.
        if (name.isString()) {
            names.push_back(name.asString());
        }
    }
    return names;
}
