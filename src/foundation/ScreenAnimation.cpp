/*
 * Builds animations from a file or from parsed JSON, puts them on stage and takes them down again.
 * The play functions build an object and hand it to place, which adds its root node to the parent
 * and starts the default action. The caller keeps the returned pointer and ends it with discard.
 */
#include "foundation/ScreenAnimation.h"

#include "ZelLibs/AeAction3.2/AAObject.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Node.h"

AAObject* ScreenAnimation::load(const std::string& file)
{
    // Asked before loading so that the log can tell a missing file from one that yields no root
    // node.
    if (engine::FileUtils::getInstance()->fullPathForFilename(file).empty()) {
        engine::log("animation %s: file missing", file.c_str());
        return nullptr;
    }
    AAObject* animation = loadOrEmpty(file);
    if (!animation->getRootNode()) {
        engine::log("animation %s: nothing could be built", file.c_str());
        delete animation;
        return nullptr;
    }
    return animation;
}

AAObject* ScreenAnimation::loadOrEmpty(const std::string& file)
{
    auto* animation = new AAObject();
    const std::string path = engine::FileUtils::getInstance()->fullPathForFilename(file);
    animation->initWithContentsOfFileAndSheetFileSoundFolderDelegate(path.c_str(), "", nullptr, 1.0f);
    return animation;
}

AAObject* ScreenAnimation::playFile(const std::string& file, engine::Node* parent, const engine::Vec2& position,
                                    int z)
{
    return place(loadOrEmpty(file), parent, position, z);
}

AAObject* ScreenAnimation::playLayers(const Json::Value& layers, engine::Node* parent, const engine::Vec2& position,
                                      int z)
{
    auto* animation = new AAObject();
    animation->initWithRootAndSheetFileSoundFolderDelegate(layers, "", nullptr, 1.0f);
    return place(animation, parent, position, z);
}

AAObject* ScreenAnimation::place(AAObject* animation, engine::Node* parent, const engine::Vec2& position, int z)
{
    engine::Node* root = animation->getRootNode();
    // An animation without a root adds nothing to the parent, yet is still returned and still has
    // to be discarded.
    if (root != nullptr) {
        root->setPosition(position);
        parent->addChild(root, z);
    }
    animation->runDefaultAction();
    return animation;
}

void ScreenAnimation::discard(AAObject*& animation)
{
    if (animation == nullptr) {
        return;
    }
    // Stopping and detaching come before the delete because the root is reached through the
    // object.
    animation->stopDefaultAction();
    if (engine::Node* root = animation->getRootNode()) {
        root->removeFromParentAndCleanup(true);
    }
    delete animation;
    animation = nullptr;
}
