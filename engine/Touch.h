#pragma once

#include "engine/Ref.h"
#include "engine/Vec2.h"

namespace engine {

// One finger on the screen, in world (design) units.
class Touch : public Ref {
public:
    Touch(int id, const Vec2& location);

    int getId() const { return id_; }
    const Vec2& getLocation() const { return location_; }
    const Vec2& getPreviousLocation() const { return previousLocation_; }
    const Vec2& getStartLocation() const { return startLocation_; }
    Vec2 getDelta() const { return location_ - previousLocation_; }

    // The finger moved: the old location becomes the previous one.
    void moveTo(const Vec2& location);

private:
    int id_;
    Vec2 location_;
    Vec2 previousLocation_;
    Vec2 startLocation_;
};

}  // namespace engine
