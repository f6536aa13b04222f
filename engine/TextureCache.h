#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>

#include "engine/Image.h"

namespace engine {

class Texture2D;

// The pictures in use, one per file, keyed by full path. The cache holds one
// reference to each; "unused" means nothing else holds one.
class TextureCache {
public:
    using AsyncCallback = std::function<void(Texture2D* texture)>;

    static TextureCache* getInstance();

    // The cached picture, or one read now; null (with a log line) when the
    // file is missing or is no PNG.
    Texture2D* addImage(const std::string& name);
    // Where frames are drawn the picture decodes off the main thread; headless
    // it is only measured, as by addImage. The completion runs on the main
    // thread in the next frame, in the order of the requests, also for a
    // picture already cached; a missing picture completes with null.
    void addImageAsync(const std::string& name, const AsyncCallback& callback);

    // A name is looked up through the search paths, like addImage; null when absent.
    Texture2D* getTextureForKey(const std::string& name) const;
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& name);
    void removeUnusedTextures();
    void removeAllTextures();
    std::size_t getTextureCount() const { return textures_.size(); }

    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

private:
    TextureCache() = default;
    ~TextureCache();

    // The cache key of a name; "" when no file of that name exists.
    static std::string keyFor(const std::string& name);
    // The cached picture of the key, or a new one of pixels decoded (and
    // premultiplied) elsewhere.
    Texture2D* addDecodedImage(const std::string& key, Image decoded);

    std::map<std::string, Texture2D*> textures_;
};

}  // namespace engine
