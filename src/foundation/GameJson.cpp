/*
 * Writes and parses JSON text and reads members without throwing on a wrong shape. intOr builds on
 * readInt and readInt on member, so a value that is not an object ends in the fallback.
 */
#include "foundation/GameJson.h"

#include <json/reader.h>
#include <json/writer.h>

#include <exception>
#include <memory>

std::string GameJson::write(const Json::Value& value)
{
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    return Json::writeString(builder, value) + "\n";
}

bool GameJson::parse(const std::string& text, Json::Value& root)
{
    Json::CharReaderBuilder builder;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string error;
    root = Json::Value();
    bool isParsed = false;
    try {
        isParsed = reader->parse(text.data(), text.data() + text.size(), &root, &error);
    } catch (const std::exception&) {
        // The reader throws, instead of failing, on nesting past its stack limit.
    }
    // A failed parse may have filled part of root, so it is emptied again.
    if (!isParsed) {
        root = Json::Value();
    }
    return isParsed;
}

const Json::Value* GameJson::member(const Json::Value& object, const char* key)
{
    if (!object.isObject()) {
        return nullptr;
    }
    // Unlike operator[] on a non-const value, find never adds the missing key.
    return object.find(key, key + std::char_traits<char>::length(key));
}

bool GameJson::readInt(const Json::Value& object, const char* key, int& value)
{
    const Json::Value* found = member(object, key);
    // isInt also takes a whole number written as 3.0, but neither 3.5 nor the string "3".
    if (found == nullptr || !found->isInt()) {
        return false;
    }
    value = found->asInt();
    return true;
}

int GameJson::intOr(const Json::Value& object, const char* key, int fallback)
{
    int value = fallback;
    readInt(object, key, value);
    return value;
}
