#pragma once

#include <map>
#include <string>

// A sprite-sheet property list: its frames' rectangles in the atlas and the
// atlas it names, read with pugixml.
class SpriteSheet {
public:
    struct Rect {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };

    bool load(const std::string& path, std::string& error);

    const std::map<std::string, Rect>& frames() const { return frames_; }
    const std::string& textureFileName() const { return textureFileName_; }
    int declaredWidth() const { return declaredWidth_; }
    int declaredHeight() const { return declaredHeight_; }

private:
    std::map<std::string, Rect> frames_;
    std::string textureFileName_;
    int declaredWidth_ = 0;
    int declaredHeight_ = 0;
};
