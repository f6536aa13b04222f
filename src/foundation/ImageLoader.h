#pragma once

// Loads the pictures of the shop, gift, level-entry and in-level screens into
// the texture cache ahead of use, synchronously.
class ImageLoader {
public:
    static ImageLoader* getInstance();

    void loadImage();

    ImageLoader(const ImageLoader&) = delete;
    ImageLoader& operator=(const ImageLoader&) = delete;

private:
    ImageLoader() = default;
};
