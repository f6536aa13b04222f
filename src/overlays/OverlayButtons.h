#pragma once

#include <string>

#include "engine/MenuItem.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// The pieces the in-level overlays are built of. Each stays whole while a
// sheet, picture or font is missing: it logs what is missing and gives a
// plain node in its place, so no screen holds a null where a button or a
// label should be.
class OverlayButtons {
public:
    OverlayButtons() = delete;

    // A button of two sprite frames (normal, pressed).
    static engine::MenuItem* frameItem(const std::string& normal, const std::string& pressed,
                                       const engine::MenuItem::Callback& callback);
    // A button of two picture files.
    static engine::MenuItem* pictureItem(const std::string& normal, const std::string& pressed,
                                         const engine::MenuItem::Callback& callback);
    static engine::Sprite* frameSprite(const std::string& frame);
    static engine::Label* fontLabel(const std::string& font, const std::string& text);
};
