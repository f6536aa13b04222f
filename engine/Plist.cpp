#include "engine/Plist.h"

#include <cstring>
#include <pugixml.hpp>

namespace engine {

namespace {

bool readElement(const pugi::xml_node& node, Value& out, std::string& error);

bool readDict(const pugi::xml_node& node, Value& out, std::string& error)
{
    ValueMap map;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) {
            continue;
        }
        if (std::strcmp(child.name(), "key") != 0) {
            error = std::string("dict holds <") + child.name() + "> where a <key> belongs";
            return false;
        }
        const std::string key = child.text().get();
        pugi::xml_node valueNode = child.next_sibling();
        while (valueNode && valueNode.type() != pugi::node_element) {
            valueNode = valueNode.next_sibling();
        }
        if (!valueNode) {
            error = "key \"" + key + "\" has no value";
            return false;
        }
        Value value;
        if (!readElement(valueNode, value, error)) {
            return false;
        }
        map[key] = std::move(value);
        child = valueNode;
    }
    out = Value(std::move(map));
    return true;
}

bool readArray(const pugi::xml_node& node, Value& out, std::string& error)
{
    ValueVector vector;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) {
            continue;
        }
        Value value;
        if (!readElement(child, value, error)) {
            return false;
        }
        vector.push_back(std::move(value));
    }
    out = Value(std::move(vector));
    return true;
}

bool readElement(const pugi::xml_node& node, Value& out, std::string& error)
{
    const std::string name = node.name();
    const char* text = node.text().get();
    if (name == "dict") {
        return readDict(node, out, error);
    }
    if (name == "array") {
        return readArray(node, out, error);
    }
    if (name == "string") {
        out = Value(std::string(text));
    } else if (name == "integer") {
        out = Value(static_cast<int>(std::strtoll(text, nullptr, 10)));
    } else if (name == "real") {
        out = Value(std::strtod(text, nullptr));
    } else if (name == "true" || name == "false") {
        out = Value(name == "true");
    } else {
        error = "unknown element <" + name + ">";
        return false;
    }
    return true;
}

}  // namespace

bool Plist::parse(const std::string& text, Value& root, std::string& error)
{
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
    if (!parsed) {
        error = std::string("not XML: ") + parsed.description();
        return false;
    }
    const pugi::xml_node plist = document.child("plist");
    if (!plist) {
        error = "no <plist> element";
        return false;
    }
    pugi::xml_node top = plist.first_child();
    while (top && top.type() != pugi::node_element) {
        top = top.next_sibling();
    }
    if (!top) {
        error = "empty <plist>";
        return false;
    }
    return readElement(top, root, error);
}

}  // namespace engine
