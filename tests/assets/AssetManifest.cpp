/*
 * Reads the manifest line by line: splitFields cuts a line into fields, and load picks the record
 * to build by the first one. Order matters for frames, which join the most recent sheet. Records
 * are appended and never cleared, so a second load adds to the first, and a failed one keeps what
 * came before the bad line.
 */
#include "AssetManifest.h"

#include <cstdio>
#include <fstream>

namespace {

bool parseSize(const std::string& text, int& width, int& height)
{
    char rest = 0;
    // The extra %c matches only when something follows the height, so "43x43" gives 2 and passes
    // while "43x43a" gives 3 and fails.
    return std::sscanf(text.c_str(), "%dx%d%c", &width, &height, &rest) == 2 && width > 0 && height > 0;
}

}  // namespace

std::vector<std::string> AssetManifest::splitFields(const std::string& line)
{
    std::vector<std::string> fields;
    std::string field;
    bool inQuotes = false;
    // Tells an empty quoted field from no field: "" is kept as an empty string, while repeated
    // spaces add nothing.
    bool hasField = false;
    for (const char c : line) {
        if (c == '"') {
            inQuotes = !inQuotes;
            hasField = true;
        } else if (c == ' ' && !inQuotes) {
            if (hasField) {
                fields.push_back(field);
            }
            field.clear();
            hasField = false;
        } else {
            field += c;
            hasField = true;
        }
    }
    if (hasField) {
        fields.push_back(field);
    }
    return fields;
}

bool AssetManifest::load(const std::string& path, std::string& error)
{
    std::ifstream in(path);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const std::vector<std::string> f = splitFields(line);
        if (f.empty() || f[0][0] == '#') {
            continue;
        }
        const std::string where = path + ":" + std::to_string(number);
        const std::string& kind = f[0];
        if (kind == "picture" && f.size() >= 5) {
            Picture picture{f[1], f[2], 0, 0, f[4], {f.begin() + 5, f.end()}};
            if (!parseSize(f[3], picture.width, picture.height)) {
                error = where + ": bad size";
                return false;
            }
            pictures_.push_back(picture);
        } else if (kind == "sheet" && f.size() >= 3) {
            sheets_.push_back(Sheet{f[1], f[2], {}});
        } else if (kind == "frame" && f.size() >= 4 && !sheets_.empty()) {
            // A frame line has no folder field; the frame takes its sheet's.
            Picture frame{f[1], sheets_.back().folder, 0, 0, f[3], {f.begin() + 4, f.end()}};
            if (!parseSize(f[2], frame.width, frame.height)) {
                error = where + ": bad size";
                return false;
            }
            sheets_.back().frames.push_back(frame);
        } else if (kind == "font" && f.size() >= 6) {
            fonts_.push_back(Font{f[1], f[2], std::stoi(f[3]), f[5]});
        } else if (kind == "sound" && f.size() >= 3) {
            sounds_.push_back(Sound{f[1], f[2]});
        } else if (kind != "colour" && kind != "copy" && kind != "levels" && kind != "particles") {
            // Reached by an unknown kind, by a picture, sheet, frame, font or sound with too few
            // fields, and by a frame ahead of any sheet.
            error = where + ": unreadable line";
            return false;
        }
    }
    return true;
}
