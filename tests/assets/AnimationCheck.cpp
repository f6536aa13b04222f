/*
 * Parses a JSON text into a flat list of layers and derives from it when the finish handler fires.
 * load passes the top-level layers to checkLayer in turn until one fails; checkLayer rejects
 * values outside the format, works out the layer's completion, appends it to layers_ and then
 * recurses into its children. finishTime reads only layers_, so load must have returned true
 * first. A completion of -1 means the layer never completes.
 */
#include "AnimationCheck.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>

namespace {

bool isIntegerLiteral(const Json::Value& v)
{
    // JsonCpp also calls 2.0 an int; the format wants the literal itself.
    return v.type() == Json::intValue || v.type() == Json::uintValue;
}

bool isPoint(const Json::Value& v)
{
    // The object test comes first because JsonCpp's [] with a name is meant for objects and null
    // only. A missing member reads as null, which is not numeric, so a point lacking x or y fails
    // here.
    return v.isObject() && v["x"].isNumeric() && v["y"].isNumeric();
}

bool isNumberPair(const Json::Value& v, bool integers)
{
    return v.isArray() && v.size() == 2 && (integers ? isIntegerLiteral(v[0]) && isIntegerLiteral(v[1])
                                                     : v[0].isNumeric() && v[1].isNumeric());
}

// The integer that starts a text, read the way atoi reads it; false when
// there is no digit at all.
bool leadingInteger(const std::string& text, int& value)
{
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        ++i;
    }
    // Leading blanks are refused, while text after the digits is ignored: "-1x" gives -1, but " 1"
    // returns false and leaves value alone.
    if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i]))) {
        return false;
    }
    value = std::atoi(text.c_str());
    return true;
}

struct LoopRule {
    int count;
    // 0 applies the rule to every track; other values match Track::code.
    int track;
};

struct Track {
    const char* key;
    int code;
    bool (*accepts)(const Json::Value&);
};

bool acceptsPosition(const Json::Value& v)
{
    return v.isObject() && isPoint(v["startpos"]) && isPoint(v["cp1"]) && isPoint(v["cp2"]);
}
bool acceptsScale(const Json::Value& v) { return isNumberPair(v, false); }
bool acceptsInteger(const Json::Value& v) { return isIntegerLiteral(v); }
bool acceptsOpacity(const Json::Value& v) { return isIntegerLiteral(v) && v.asInt() >= 0 && v.asInt() <= 100; }

// position has to stay first: checkLayer lets it set the layer's completion outright, and the
// later tracks can only raise it.
const Track kTracks[] = {
    {"position", 1, acceptsPosition}, {"scale", 2, acceptsScale}, {"rotate", 3, acceptsInteger},
    {"opacity", 4, acceptsOpacity},   {"cameraz", 6, acceptsInteger},
};

}  // namespace

bool AnimationCheck::load(const std::string& text, std::string& error)
{
    // A failed load leaves the layers accepted before the problem in layers_; clearing here keeps
    // them out of the next one.
    layers_.clear();
    Json::CharReaderBuilder builder;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string parseErrors;
    if (!reader->parse(text.data(), text.data() + text.size(), &root, &parseErrors)) {
        error = "not JSON: " + parseErrors;
        return false;
    }
    if (!root.isArray()) {
        error = "the top level is not an array of layers";
        return false;
    }
    // The latest outpoint has to be known before any layer is checked, since a layer that leaves
    // earlier may have its completion stretched. Only top-level layers count towards it, but
    // nested ones are compared with the same maximum.
    double maxOutPoint = 0;
    for (const Json::Value& layer : root) {
        if (layer.isObject() && layer["outpoint"].isNumeric()) {
            maxOutPoint = std::max(maxOutPoint, layer["outpoint"].asDouble());
        }
    }
    for (Json::ArrayIndex i = 0; i < root.size(); ++i) {
        if (!checkLayer(root[i], false, maxOutPoint, "layer " + std::to_string(i), error)) {
            return false;
        }
    }
    return true;
}

bool AnimationCheck::checkLayer(const Json::Value& layer, bool nested, double maxOutPoint, const std::string& where,
                                std::string& error)
{
    auto fail = [&](const std::string& problem) {
        error = where + ": " + problem;
        return false;
    };
    if (!layer.isObject()) {
        return fail("not an object");
    }
    if (!isIntegerLiteral(layer["index"]) || !isIntegerLiteral(layer["parent"])) {
        return fail("\"index\" and \"parent\" must be integer literals");
    }
    if (!layer["inpoint"].isNumeric() || !layer["outpoint"].isNumeric()) {
        return fail("\"inpoint\" and \"outpoint\" must be numbers");
    }
    if (!layer["filename"].isString()) {
        return fail("\"filename\" must be a string");
    }
    const Json::Value& comment = layer["comment"];
    if (!comment.isArray()) {
        return fail("\"comment\" must be an array (a missing one raises the assertion)");
    }
    Layer out;
    out.index = layer["index"].asInt();
    out.filename = layer["filename"].asString();
    out.nested = nested;
    const int parent = layer["parent"].asInt();
    if (parent == out.index) {
        return fail("a layer cannot be its own parent");
    }
    bool typeSeen = false;
    bool tagSeen = false;
    std::vector<LoopRule> loops;
    for (const Json::Value& entry : comment) {
        if (!entry.isString()) {
            return fail("a comment entry is not a string");
        }
        const std::string s = entry.asString();
        int value = 0;
        // Only the first type and the first tag entry count; a repeated one matches no branch and
        // is ignored. Offset 5 skips "type" and one separator, so "type:3" yields 3, and -1 is
        // stored as kind 0.
        if (s.compare(0, 4, "type") == 0 && !typeSeen) {
            typeSeen = true;
            if (s.size() < 6 || !leadingInteger(s.substr(5), value) || value < -1 || value > 4) {
                return fail("\"" + s + "\" is no kind from 0 to 4");
            }
            out.type = value == -1 ? 0 : value;
        } else if (s.compare(0, 3, "tag") == 0 && !tagSeen) {
            tagSeen = true;
            if (s.size() < 5 || !leadingInteger(s.substr(4), out.tag)) {
                return fail("\"" + s + "\" has no tag number");
            }
        } else if (s.compare(0, 4, "loop") == 0) {
            // For "loop:3,1" the comma is at 6, so the count is the one character at offset 5 and
            // the track starts at offset 7: count 3 on track 1. Without a comma the rule keeps
            // track 0.
            const std::size_t comma = s.find(',');
            LoopRule rule{0, 0};
            if (s.size() < 6 || !leadingInteger(s.substr(5, comma == std::string::npos ? std::string::npos : comma - 5),
                                                rule.count)) {
                return fail("\"" + s + "\" has no loop count");
            }
            if (comma != std::string::npos &&
                (!leadingInteger(s.substr(comma + 1), rule.track) ||
                 (rule.track != 0 && rule.track != 1 && rule.track != 2 && rule.track != 3 && rule.track != 4 &&
                  rule.track != 6))) {
                return fail("\"" + s + "\" names no track");
            }
            loops.push_back(rule);
        }
    }
    const double in = layer["inpoint"].asDouble();
    const double outPoint = layer["outpoint"].asDouble();
    if (out.type == 3) {
        // A sound takes the count of the first loop rule, whatever its track, and plays once
        // without one.
        const int count = loops.empty() ? 1 : loops.front().count;
        if (count == 0 || count < -1 || !layer["filename"].isString() || outPoint < in) {
            return fail("a sound needs a file, a loop count of -1 or more than 0, and out >= in");
        }
        // With inpoint 0.5, outpoint 2 and count 3 this gives 0.5 + 3 * 2 = 6.5 seconds.
        out.completion = count == -1 ? -1 : in + count * outPoint;
    } else {
        const Json::Value& init = layer["propertyInit"];
        // The object tests guard the nested lookups. Scale must hold integer literals, while
        // AnchorPoint may hold reals.
        if (!init.isObject() || !init["Position"].isObject() || !isPoint(init["Position"]["startpos"]) ||
            !isNumberPair(init["AnchorPoint"], false) || !isNumberPair(init["Scale"], true) ||
            !init["Rotate"].isNumeric() || !init["Camerax"].isNumeric() || !init["Cameraz"].isNumeric()) {
            return fail("\"propertyInit\" lacks Position, AnchorPoint, integer Scale, Rotate, Camerax or Cameraz");
        }
        if (out.type != 1 && (!init["Opacity"].isNumeric() || !layer["width"].isNumeric() ||
                              !layer["height"].isNumeric())) {
            return fail("a sized layer needs Opacity, \"width\" and \"height\"");
        }
        double completion = 0;
        for (const Track& track : kTracks) {
            const Json::Value& keys = layer[track.key];
            if (keys.isNull()) {
                continue;
            }
            if (!keys.isArray()) {
                return fail(std::string("track \"") + track.key + "\" is not an array");
            }
            double total = 0;
            for (Json::ArrayIndex k = 0; k < keys.size(); ++k) {
                const Json::Value& key = keys[k];
                const bool ignored = track.code == 6 && k == 0;  // camera z never reads its first element
                if (!ignored && (!key.isObject() || !key["duration"].isNumeric() || key["duration"].asDouble() < 0 ||
                                 !track.accepts(key["value"]))) {
                    return fail(std::string("keyframe ") + std::to_string(k) + " of \"" + track.key +
                                "\" is rejected by its track");
                }
                if (!ignored) {
                    total += key["duration"].asDouble();
                }
            }
            // Length is tested after validation, so a bad key is reported even in a track too
            // short to run. cameraz needs three elements because its first is not counted.
            if (keys.size() < (track.code == 6 ? 3u : 2u)) {
                continue;  // too short for an action
            }
            int count = 1;
            // The first matching rule wins, so "loop:2,0" ahead of "loop:5,1" makes position play
            // twice.
            for (const LoopRule& rule : loops) {
                if (rule.track == 0 || rule.track == track.code) {
                    count = rule.count;
                    break;
                }
            }
            // Counts 0, 1 and below -1 play the track once.
            total = count == -1 ? -1 : total * std::max(count, 1);
            // Position sets the completion and a longer later track raises it. A -1 from position
            // stays, because the other branch needs a non-negative value; a -1 from another track
            // changes nothing.
            if (track.code == 1) {
                completion = total;
            } else if (completion >= 0 && completion < total) {
                completion = total;
            }
        }
        // A layer that leaves before the latest outpoint lasts at least until its own: with tracks
        // of 0.5, outpoint 1 and a maximum of 2 it completes at 1. A layer at the maximum would
        // keep 0.5.
        if (outPoint < maxOutPoint && completion >= 0 && completion < outPoint) {
            completion = outPoint;
        }
        out.completion = completion;
    }
    // Pushed before the recursion, so a parent precedes its children in layers_.
    layers_.push_back(out);
    const Json::Value& children = layer["children"];
    if (children.isArray()) {
        for (Json::ArrayIndex i = 0; i < children.size(); ++i) {
            if (!checkLayer(children[i], true, maxOutPoint, where + " child " + std::to_string(i), error)) {
                return false;
            }
        }
    }
    return true;
}

double AnimationCheck::finishTime() const
{
    // The player counts only top-level timelines: the handler fires once the
    // last of them completes, and never while one of them loops endlessly.
    double finish = -1;  // also for a file without layers: nothing ever completes
    for (const Layer& layer : layers_) {
        if (layer.nested) {
            continue;
        }
        if (layer.completion < 0) {
            return -1;
        }
        finish = std::max(finish, layer.completion);
    }
    return finish;
}
