#pragma once

#include <string>

#include <json/value.h>

namespace engine {

class Node;

// What the game shows, as JSON: for each node its kind, tag, z, position,
// anchor, content size, scale, rotation, opacity, visibility, the names of its
// running actions, the fields its kind adds, then its children in drawing order.
class SceneDump {
public:
    static Json::Value describe(const Node& node);
    // The running scene as indented text; "null" when no scene runs.
    static std::string dumpRunningScene();
    // Numbers are written with three decimals, so the same frames give the same text.
    static std::string toText(const Json::Value& value);
};

}  // namespace engine
