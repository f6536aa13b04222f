/*
 * Describes a node tree as JSON and prints it as text. dumpRunningScene takes the Director's
 * current scene, describe walks it recursively, and toText formats the result with fixed settings
 * so that dumps can be compared.
 */
#include "engine/SceneDump.h"

#include <memory>
#include <sstream>

#include <json/writer.h>

#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace engine {

namespace {

Json::Value pair(float first, float second)
{
    Json::Value values(Json::arrayValue);
    values.append(first);
    values.append(second);
    return values;
}

Json::Value rgb(const Color3B& color)
{
    Json::Value channels(Json::arrayValue);
    channels.append(color.r);
    channels.append(color.g);
    channels.append(color.b);
    return channels;
}

}  // namespace

// Fills in the fields common to nodes first, then the node's own, then its children in the order
// the node holds them.
Json::Value SceneDump::describe(const Node& node)
{
    Json::Value out(Json::objectValue);
    out["kind"] = node.getDumpKind();
    out["tag"] = node.getTag();
    out["z"] = node.getLocalZOrder();
    out["position"] = pair(node.getPosition().x, node.getPosition().y);
    out["anchor"] = pair(node.getAnchorPoint().x, node.getAnchorPoint().y);
    out["contentSize"] = pair(node.getContentSize().width, node.getContentSize().height);
    out["scale"] = pair(node.getScaleX(), node.getScaleY());
    out["rotation"] = node.getRotation();
    out["opacity"] = node.getOpacity();
    out["displayedOpacity"] = node.getDisplayedOpacity();
    out["color"] = rgb(node.getColor());
    out["displayedColor"] = rgb(node.getDisplayedColor());
    Json::Value blend(Json::arrayValue);
    blend.append(node.getBlendFunc().src);
    blend.append(node.getBlendFunc().dst);
    out["blend"] = blend;
    out["visible"] = node.isVisible();
    // Written only when set, so its absence means an angle of 0.
    if (node.getCameraAngleZ() != 0.0f) {
        out["cameraAngleZ"] = node.getCameraAngleZ();
    }
    Json::Value actions(Json::arrayValue);
    for (const std::string& name : Director::getInstance()->getActionManager()->getActionNamesOfTarget(&node)) {
        actions.append(name);
    }
    // Present even when no action runs, as an empty array.
    out["actions"] = actions;
    // Runs after the common fields, so a node kind can add to them or replace one.
    node.addDumpFields(out);
    // A leaf has no "children" field at all.
    if (node.getChildrenCount() > 0) {
        Json::Value children(Json::arrayValue);
        for (const Node* child : node.getChildren()) {
            children.append(describe(*child));
        }
        out["children"] = children;
    }
    return out;
}

std::string SceneDump::dumpRunningScene()
{
    const Scene* scene = Director::getInstance()->getRunningScene();
    // With no running scene the text is a JSON null.
    return toText(scene == nullptr ? Json::Value() : describe(*scene));
}

std::string SceneDump::toText(const Json::Value& value)
{
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "  ";
    // Counts digits after the decimal point, not significant digits: 0.12345 prints as 0.123.
    // Differences smaller than that mostly vanish from a dump.
    builder["precision"] = 3;
    builder["precisionType"] = "decimal";
    std::ostringstream text;
    // newStreamWriter hands over ownership of the writer; the temporary pointer frees it once the
    // write is done.
    std::unique_ptr<Json::StreamWriter>(builder.newStreamWriter())->write(value, &text);
    text << '\n';
    return text.str();
}

}  // namespace engine
