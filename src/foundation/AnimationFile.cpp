/*
 * Pairs the building of an animation with its teardown: load gives out only objects with a root
 * node, and destroy relies on that root.
 */
#include "foundation/AnimationFile.h"

#include "ZelLibs/AeAction3.2/AAObject.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

AAObject* AnimationFile::load(const std::string& fileName)
{
    const std::string path = engine::FileUtils::getInstance()->fullPathForFilename(fileName);
    if (path.empty()) {
        engine::log("animation %s: file missing", fileName.c_str());
        return nullptr;
    }
    auto* animation = new AAObject();
    animation->initWithContentsOfFileAndSheetFileSoundFolderDelegate(path.c_str(), "", nullptr, 1.0f);
    // The object exists even when no root was built, so it is freed here; the caller gets null and
    // could not do it.
    if (!animation->getRootNode()) {
        engine::log("animation %s: nothing could be built", fileName.c_str());
        delete animation;
        return nullptr;
    }
    return animation;
}

void AnimationFile::destroy(AAObject*& animation)
{
    if (!animation) {
        return;
    }
    animation->stopDefaultAction();
    animation->getRootNode()->removeFromParentAndCleanup(true);
    delete animation;
    animation = nullptr;
}
