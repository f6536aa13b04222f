/*
 * Turns property-list XML into a Value tree and back. On reading, pugixml builds a document, then
 * readElement picks the case by tag name and recurses through readDict and readArray, with the
 * depth passed down so that nesting stays bounded. Failure travels up as false with the reason in
 * `error`, and each reader assigns `out` only once its element is complete, so a failed parse
 * leaves the caller's root as it was. On writing, writeElement walks the tree and appends matching
 * XML nodes under a parent.
 */
#include "engine/Plist.h"

#include <cstdio>
#include <cstring>
#include <pugixml.hpp>
#include <sstream>

namespace engine {

namespace {

// Deeper than any file the game ships; a damaged file nested without end
// must end in an error, not in a stack overflow.
constexpr int kMaxDepth = 128;

// Declared ahead because dicts and arrays call it for their contents while it calls them for
// nested containers.
bool readElement(const pugi::xml_node& node, int depth, Value& out, std::string& error);

// Reads the children in pairs, a <key> and then the next element as its value. An empty dict gives
// an empty map.
bool readDict(const pugi::xml_node& node, int depth, Value& out, std::string& error)
{
    ValueMap map;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        // Text nodes can appear among the children, such as the blank text inside an otherwise
        // empty dict; they are not entries.
        if (child.type() != pugi::node_element) {
            continue;
        }
        if (std::strcmp(child.name(), "key") != 0) {
            error = std::string("dict holds <") + child.name() + "> where a <key> belongs";
            return false;
        }
        const std::string key = child.text().get();
        pugi::xml_node valueNode = child.next_sibling();
        // The value is the next element, so text between it and the key is stepped over.
        while (valueNode && valueNode.type() != pugi::node_element) {
            valueNode = valueNode.next_sibling();
        }
        // Reached when the dict ends right after a <key>.
        if (!valueNode) {
            error = "key \"" + key + "\" has no value";
            return false;
        }
        Value value;
        if (!readElement(valueNode, depth + 1, value, error)) {
            return false;
        }
        // A key that occurs twice keeps its last value.
        map[key] = std::move(value);
        // Moves on to the value, so the loop's own step lands on the next key. Without this the
        // value would be taken for a key and rejected.
        child = valueNode;
    }
    out = Value(std::move(map));
    return true;
}

// Keeps the elements in document order; one bad element fails the whole array.
bool readArray(const pugi::xml_node& node, int depth, Value& out, std::string& error)
{
    ValueVector vector;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) {
            continue;
        }
        Value value;
        if (!readElement(child, depth + 1, value, error)) {
            return false;
        }
        vector.push_back(std::move(value));
    }
    out = Value(std::move(vector));
    return true;
}

// The depth counts containers above this element: the root is 0 and a value inside a root dict is
// 1. The check comes before any recursion, so depth 128 is still read and 129 ends in an error.
bool readElement(const pugi::xml_node& node, int depth, Value& out, std::string& error)
{
    if (depth > kMaxDepth) {
        error = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
        return false;
    }
    const std::string name = node.name();
    // pugixml returns an empty string, not null, for an element without text, so <string/> reads
    // as "" and <integer/> as 0.
    const char* text = node.text().get();
    if (name == "dict") {
        return readDict(node, depth, out, error);
    }
    if (name == "array") {
        return readArray(node, depth, out, error);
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
        // Property-list types outside the ones above, such as <date> and <data>, end here and fail
        // the whole parse.
        error = "unknown element <" + name + ">";
        return false;
    }
    return true;
}

}  // namespace

// Accepts any supported element as the root, not just a dict, and reads only the first element
// inside <plist>.
bool Plist::parse(const std::string& text, Value& root, std::string& error)
{
    pugi::xml_document document;
    // A string of spaces is a value, not layout between elements.
    const pugi::xml_parse_result parsed =
        document.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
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
    return readElement(top, 0, root, error);
}

namespace {

// 17 significant digits are enough for a double to read back as exactly the same value; 0.1 is
// written as 0.10000000000000001. The longest results, about 24 characters, fit the buffer.
std::string realText(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// Appends one element for the value to `parent`; containers pass their own new node down as the
// parent of their contents.
void writeElement(const Value& value, pugi::xml_node parent)
{
    switch (value.getType()) {
    case Value::Type::Bool:
        parent.append_child(value.asBool() ? "true" : "false");
        break;
    case Value::Type::Integer:
        parent.append_child("integer").text().set(value.asInt());
        break;
    case Value::Type::Float:
        parent.append_child("real").text().set(realText(value.asDouble()).c_str());
        break;
    case Value::Type::Vector: {
        pugi::xml_node array = parent.append_child("array");
        for (const Value& element : value.asValueVector()) {
            writeElement(element, array);
        }
        break;
    }
    case Value::Type::Map: {
        pugi::xml_node dict = parent.append_child("dict");
        for (const auto& [key, element] : value.asValueMap()) {
            // The key goes in directly before its value, the pairing that readDict relies on.
            dict.append_child("key").text().set(key.c_str());
            writeElement(element, dict);
        }
        break;
    }
    case Value::Type::String:
    case Value::Type::None:
        parent.append_child("string").text().set(value.asString().c_str());
        break;
    }
}

}  // namespace

// The nodes are appended in the order they must appear in the file: declaration, doctype, then the
// root element.
std::string Plist::write(const Value& root)
{
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    document.append_child(pugi::node_doctype)
        .set_value("plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\"");
    pugi::xml_node plist = document.append_child("plist");
    plist.append_attribute("version") = "1.0";
    writeElement(root, plist);
    std::ostringstream text;
    document.save(text, "\t", pugi::format_default, pugi::encoding_utf8);
    return text.str();
}

}  // namespace engine
