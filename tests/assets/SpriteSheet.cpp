/*
 * Reads a sprite sheet's property list, in which a key and its value are neighbouring elements.
 * load finds the two dictionaries, then the atlas name and size, then a rectangle for each frame,
 * and stops with a message at the first thing it cannot read. What was read before a failure stays
 * in the object.
 */
#include "SpriteSheet.h"

#include <pugixml.hpp>

#include <cstdio>
#include <cstring>

namespace {

// The value element that follows <key>name</key> in a plist <dict>.
pugi::xml_node valueOf(const pugi::xml_node& dict, const char* key)
{
    // With no match the result is a null node, whose name and text read as empty, so callers can
    // chain on it unchecked.
    for (pugi::xml_node child = dict.child("key"); child; child = child.next_sibling("key")) {
        if (std::strcmp(child.text().get(), key) == 0) {
            return child.next_sibling();
        }
    }
    return {};
}

}  // namespace

bool SpriteSheet::load(const std::string& path, std::string& error)
{
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_file(path.c_str());
    if (!parsed) {
        error = path + ": " + parsed.description();
        return false;
    }
    const pugi::xml_node root = document.child("plist").child("dict");
    const pugi::xml_node frames = valueOf(root, "frames");
    const pugi::xml_node metadata = valueOf(root, "metadata");
    if (std::strcmp(frames.name(), "dict") != 0 || std::strcmp(metadata.name(), "dict") != 0) {
        error = path + ": no frames or metadata dictionary";
        return false;
    }
    textureFileName_ = valueOf(metadata, "textureFileName").text().get();
    // "{512,256}" gives width 512 and height 256; fewer than two numbers is a failure.
    if (std::sscanf(valueOf(metadata, "size").text().get(), "{%d,%d}", &declaredWidth_, &declaredHeight_) != 2) {
        error = path + ": metadata size unreadable";
        return false;
    }
    for (pugi::xml_node key = frames.child("key"); key; key = key.next_sibling("key")) {
        const pugi::xml_node entry = key.next_sibling();
        Rect rect;
        if (std::sscanf(valueOf(entry, "frame").text().get(), "{{%d,%d},{%d,%d}}", &rect.x, &rect.y, &rect.width,
                        &rect.height) != 4) {
            error = path + ": frame " + key.text().get() + " has no rectangle";
            return false;
        }
        // A plist boolean is the element itself, so its name is compared and not its text. A frame
        // without this key is refused too.
        if (std::strcmp(valueOf(entry, "rotated").name(), "false") != 0) {
            error = path + ": frame " + key.text().get() + " is rotated";
            return false;
        }
        // A repeated frame name keeps the last rectangle.
        frames_[key.text().get()] = rect;
    }
    return true;
}
