/*
 * Builds the JSON the server tests send and expect, so that requests and comparisons fit on a
 * line. object and array are the base, and the record builders and stocks are made from object.
 */
#pragma once

#include <json/value.h>

#include <initializer_list>
#include <utility>

// Short JSON builders for requests: object({{"type", 0}, {"count", 5}}).
inline Json::Value object(std::initializer_list<std::pair<const char*, Json::Value>> members)
{
    Json::Value value(Json::objectValue);
    for (const auto& [name, member] : members) {
        // A name given twice keeps the last value.
        value[name] = member;
    }
    return value;
}

inline Json::Value array(std::initializer_list<Json::Value> elements)
{
    Json::Value value(Json::arrayValue);
    for (const Json::Value& element : elements) {
        value.append(element);
    }
    return value;
}

// Action 1 adds the count and action 0 takes it away. Type 0 is gold and type 4 hearts, so (0, 0,
// 300) spends 300 gold.
inline Json::Value changeRecord(int type, int action, int count)
{
    return object({{"type", type}, {"action", action}, {"count", count}});
}

// Action 2 reports a gold pack and action 3 a heart sale, with keyId as the pack or heart slot.
inline Json::Value purchaseReport(int action, int keyId, int star)
{
    return object({{"action", action}, {"key_id", keyId}, {"star", star}});
}

// The server's "last_data" for these amounts.
inline Json::Value stocks(int coins, int heart, int bomb, int colourBall, int pathSign)
{
    return object(
        {{"coins", coins}, {"heart", heart}, {"bomb", bomb}, {"color_ball", colourBall}, {"path_sign", pathSign}});
}
