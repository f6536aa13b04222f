/*
 * Turns a picture name into one shared Texture2D per file. Names are resolved to full paths first,
 * so two names for the same file reach the same entry of `textures_`. A picture is read directly
 * or built from pixels that another thread decoded; that thread works on its own copy of the key
 * and its own image and never touches the map. Returned pointers are borrowed: a caller that keeps
 * one past a removal needs a reference of its own.
 */
#include "engine/TextureCache.h"

#include <future>
#include <memory>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/PngCodec.h"
#include "engine/Ref.h"
#include "engine/Texture2D.h"

namespace engine {

TextureCache* TextureCache::getInstance()
{
    // Never destroyed: textures released while the process exits still reach it.
    static TextureCache* const instance = new TextureCache();
    return instance;
}

TextureCache::~TextureCache()
{
    removeAllTextures();
}

std::string TextureCache::keyFor(const std::string& name)
{
    const FileUtils* files = FileUtils::getInstance();
    return files->isFileExist(name) ? files->fullPathForFilename(name) : std::string();
}

Texture2D* TextureCache::addImage(const std::string& name)
{
    const std::string key = keyFor(name);
    if (key.empty()) {
        log("TextureCache: no picture \"%s\"", name.c_str());
        return nullptr;
    }
    const auto cached = textures_.find(key);
    if (cached != textures_.end()) {
        return cached->second;
    }
    // A new object's first reference becomes the cache's, so nothing retains here; on failure,
    // releasing it frees the object.
    auto* texture = new Texture2D();
    if (!texture->initWithPngFile(key)) {
        texture->release();
        return nullptr;
    }
    textures_[key] = texture;
    return texture;
}

void TextureCache::addImageAsync(const std::string& name, const AsyncCallback& callback)
{
    // Where frames are drawn, the picture decodes on a thread of its own from
    // now on; the completion waits for it in the next frame, so completions
    // keep their order and their frame whatever the decoding takes. A
    // headless frame draws nothing: there the picture is only measured, and
    // decodes when something first draws it (a screenshot's frame).
    const std::string key = keyFor(name);
    const bool isDrawn = Director::getInstance()->getRenderer() != nullptr;
    // A future can only be moved; the shared pointer lets the posted lambda be copied.
    std::shared_ptr<std::future<Image>> decoding;
    // Empty and cached keys start no thread: `decoding` stays null and the completion goes through
    // addImage, which logs the missing file or returns the entry.
    if (isDrawn && !key.empty() && textures_.count(key) == 0) {
        decoding = std::make_shared<std::future<Image>>(std::async(std::launch::async, [key] {
            Image image;
            std::string error;
            if (!PngCodec::read(key, image, error)) {
                return Image();
            }
            image.premultiplyAlpha();
            return image;
        }));
    }
    MainThread::post([this, name, key, decoding, callback] {
        Texture2D* texture = decoding == nullptr ? addImage(name) : addDecodedImage(key, decoding->get());
        const RefPtr<Texture2D> keepAlive(texture);
        if (callback) {
            callback(texture);
        }
    });
}

Texture2D* TextureCache::addDecodedImage(const std::string& key, Image decoded)
{
    // Looked up again: two requests for one file in the same frame both decode, and the second
    // finds the first's entry here and drops its own pixels.
    const auto cached = textures_.find(key);
    if (cached != textures_.end()) {
        return cached->second;
    }
    auto* texture = new Texture2D();
    if (decoded.isEmpty() || !texture->initWithImage(std::move(decoded), key)) {
        log("TextureCache: \"%s\" does not decode as a PNG picture", key.c_str());
        texture->release();
        return nullptr;
    }
    textures_[key] = texture;
    return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& name) const
{
    const auto cached = textures_.find(keyFor(name));
    return cached == textures_.end() ? nullptr : cached->second;
}

void TextureCache::removeTexture(Texture2D* texture)
{
    for (auto entry = textures_.begin(); entry != textures_.end(); ++entry) {
        if (entry->second == texture) {
            // The entry goes first, so code run by the release no longer finds the texture.
            textures_.erase(entry);
            texture->release();
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& name)
{
    const auto cached = textures_.find(keyFor(name));
    if (cached == textures_.end()) {
        return;
    }
    Texture2D* texture = cached->second;
    textures_.erase(cached);
    texture->release();
}

void TextureCache::removeUnusedTextures()
{
    for (auto entry = textures_.begin(); entry != textures_.end();) {
        // The one reference left is the cache's own, so the release frees the texture.
        if (entry->second->getReferenceCount() == 1) {
            entry->second->release();
            entry = textures_.erase(entry);
        } else {
            ++entry;
        }
    }
}

void TextureCache::removeAllTextures()
{
    // Releasing may run code that uses the cache; with the entries swapped out, the map in this
    // loop cannot change under it.
    std::map<std::string, Texture2D*> removed;
    removed.swap(textures_);
    for (auto& entry : removed) {
        entry.second->release();
    }
}

}  // namespace engine
