/*
 * Turns a layer object into a timeline and, by calling itself, its nested layers into a tree below
 * it. The "comment" array comes first because it names the kind, and the kind decides which class
 * is created and reads the fields. Delegate, type and dictionary entries are then set before the
 * children are made. Each child passes into its parent's ownership, while the top timeline goes to
 * the caller.
 */
#include "ZelLibs/AeAction3.2/AeAnimationTimeLineMaker.h"

#include <string>

#include "ZelLibs/AeAction3.2/AACommentEntry.h"
#include "ZelLibs/AeAction3.2/AAJsonRead.h"
#include "ZelLibs/AeAction3.2/AATimeLineLayer.h"
#include "ZelLibs/AeAction3.2/AATimeLineLayerWithSize.h"
#include "ZelLibs/AeAction3.2/AATimeLineSound.h"
#include "ZelLibs/AeAction3.2/AATimeLineSprite.h"
#include "ZelLibs/AeAction3.2/AAtimeLineBMFont.h"
#include "engine/Log.h"

namespace {

constexpr int kSprite = 0;
constexpr int kLayer = 1;
constexpr int kLayerWithSize = 2;
constexpr int kSound = 3;
constexpr int kBitmapFontLabel = 4;
constexpr int kNoKind = -1;

// The kind code of the first "type" entry; a layer without one is a sprite.
int kindOf(const Json::Value& comment)
{
    int kind = kSprite;
    AACommentEntry::firstNumberOf(comment, "type", 5, kind);
    // An explicit type of -1 is treated like a missing one and gives a sprite, whereas -2 reaches
    // the default case and drops the layer.
    return kind == kNoKind ? kSprite : kind;
}

// Each kind reads its own fields; a layer that reads badly still takes its
// place in the tree, with the values it could read.
template <class Kind>
AATimeLine* makeOfKind(const Json::Value& layer)
{
    Kind* timeLine = new Kind();
    // initWithJsonValue is not virtual, so it has to be called on the concrete class for the
    // fields of that kind to be read.
    timeLine->initWithJsonValue(layer);
    return timeLine;
}

AATimeLine* makeOfKindCode(int kind, const Json::Value& layer)
{
    switch (kind) {
    case kSprite:
        return makeOfKind<AATimeLineSprite>(layer);
    case kLayer:
        return makeOfKind<AATimeLineLayer>(layer);
    case kLayerWithSize:
        return makeOfKind<AATimeLineLayerWithSize>(layer);
    case kSound:
        return makeOfKind<AATimeLineSound>(layer);
    case kBitmapFontLabel:
        return makeOfKind<AAtimeLineBMFont>(layer);
    default:
        return nullptr;
    }
}

void addDicEntries(AATimeLine& timeLine, const Json::Value& comment)
{
    for (const std::string& entry : AACommentEntry::stringsOf(comment)) {
        if (!AACommentEntry::startsWith(entry, "dic")) {
            continue;
        }
        // "dic", one separator, then KEY "," VALUE.
        std::string key;
        std::string value;
        bool hasComma = false;
        // The entry "dic:name,5" gives the key "name" and the value "5". An entry without a comma
        // is stored whole as its own value, "dic" included.
        AACommentEntry::splitAtComma(entry, 4, key, value, hasComma);
        timeLine.addDicObject(key, hasComma ? value : entry);
    }
}

}  // namespace

AATimeLine* AATimeLineMaker::timeWithJsonValueAndDelegate(const Json::Value& layer, AATimeLineDelegate* delegate)
{
    const Json::Value& comment = AAJsonRead::member(layer, "comment");
    if (comment.isNull()) {
        engine::logAssertion("jComment is not an array; the layer is left out");
        return nullptr;
    }
    if (!comment.isArray()) {
        engine::logAssertion("animation layer: \"comment\" is not an array; the layer is left out");
        return nullptr;
    }
    const int kind = kindOf(comment);
    AATimeLine* timeLine = makeOfKindCode(kind, layer);
    // Leaving here also drops the nested layers, as they have not been made yet.
    if (timeLine == nullptr) {
        engine::logAssertion("animation layer: type %d is no kind of layer; the layer is left out", kind);
        return nullptr;
    }
    timeLine->setDelegate(delegate);
    timeLine->setType(kind);
    addDicEntries(*timeLine, comment);
    const Json::Value& children = AAJsonRead::member(layer, "children");
    if (children.isArray()) {
        for (const Json::Value& element : children) {
            // A child that cannot be made is skipped and its siblings are kept in file order,
            // which decides whose tag, name or index is found first when several are equal.
            if (AATimeLine* child = timeWithJsonValueAndDelegate(element, delegate)) {
                timeLine->addChild(child);
            }
        }
    }
    return timeLine;
}
