#include "ZelLibs/AeAction3.2/AACommentEntry.h"

#include <cctype>
#include <climits>
#include <cstring>

#include "ZelLibs/AeAction3.2/AAJsonRead.h"
#include "engine/Log.h"

const Json::Value& AACommentEntry::commentOf(const Json::Value& layer)
{
    const Json::Value& comment = AAJsonRead::member(layer, "comment");
    if (comment.isNull()) {
        engine::logAssertion("jComment is not an array");
    }
    return comment;
}

bool AACommentEntry::firstNumberOf(const Json::Value& comment, const char* keyword, std::size_t offset, int& number)
{
    for (const std::string& entry : stringsOf(comment)) {
        if (startsWith(entry, keyword)) {
            number = leadingInt(textFrom(entry, offset));
            return true;
        }
    }
    return false;
}

std::vector<std::string> AACommentEntry::stringsOf(const Json::Value& comment)
{
    std::vector<std::string> entries;
    if (!comment.isArray()) {
        return entries;
    }
    for (const Json::Value& entry : comment) {
        if (entry.isString()) {
            entries.push_back(entry.asString());
        }
    }
    return entries;
}

bool AACommentEntry::startsWith(const std::string& entry, const char* keyword)
{
    return entry.compare(0, std::strlen(keyword), keyword) == 0;
}

std::string AACommentEntry::textFrom(const std::string& entry, std::size_t offset)
{
    return offset < entry.size() ? entry.substr(offset) : std::string();
}

void AACommentEntry::splitAtComma(const std::string& entry, std::size_t offset, std::string& before,
                                  std::string& after, bool& hasComma)
{
    const std::string text = textFrom(entry, offset);
    const std::size_t comma = text.find(',');
    hasComma = comma != std::string::npos;
    before = hasComma ? text.substr(0, comma) : text;
    after = hasComma ? text.substr(comma + 1) : std::string();
}

int AACommentEntry::leadingInt(const std::string& text)
{
    std::size_t position = 0;
    while (position < text.size() && std::isspace(static_cast<unsigned char>(text[position]))) {
        ++position;
    }
    bool negative = false;
    if (position < text.size() && (text[position] == '+' || text[position] == '-')) {
        negative = text[position] == '-';
        ++position;
    }
    long long magnitude = 0;
    const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
    while (position < text.size() && std::isdigit(static_cast<unsigned char>(text[position]))) {
        magnitude = magnitude * 10 + (text[position] - '0');
        if (magnitude > limit) {
            magnitude = limit;
        }
        ++position;
    }
    return static_cast<int>(negative ? -magnitude : magnitude);
}
