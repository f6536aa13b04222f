/*
 * Reads and writes JSON through JsonCpp, with strict settings for what comes in and compact text
 * for what goes out.
 */
#include "JsonText.h"

#include <json/reader.h>
#include <json/writer.h>

#include <exception>
#include <memory>

namespace gameserver {

std::optional<Json::Value> JsonText::parse(const std::string& text)
{
    Json::CharReaderBuilder builder;
    // Strict mode also refuses a bare number or string as the whole text: the root must be an
    // object or an array.
    Json::CharReaderBuilder::strictMode(&builder.settings_);
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value value;
    std::string errors;
    try {
        if (!reader->parse(text.data(), text.data() + text.size(), &value, &errors)) {
            return std::nullopt;
        }
    } catch (const std::exception&) {
        // The reader throws, instead of failing, on nesting past its stack limit.
        return std::nullopt;
    }
    return value;
}

std::string JsonText::write(const Json::Value& value)
{
    Json::StreamWriterBuilder builder;
    // An empty indentation makes the writer leave out line breaks as well.
    builder["indentation"] = "";
    return Json::writeString(builder, value);
}

}  // namespace gameserver
