#pragma once

#include <string>

#include "engine/Ref.h"

// One entry of the shot vocabulary: the token and colour a shot is made from.
class BulletName : public engine::Ref {
public:
    // With one reference for the caller.
    static BulletName* create(const std::string& name, int color);

    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }
    int getColor() const { return color_; }
    void setColor(int color) { color_ = color; }

private:
    std::string name_;
    int color_ = 0;
};
