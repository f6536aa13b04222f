/*
 * Keeps a touch's current, previous and start locations, all equal until the first move.
 */
#include "engine/Touch.h"

namespace engine {

Touch::Touch(int id, const Vec2& location)
    : id_(id), location_(location), previousLocation_(location), startLocation_(location)
{
}

void Touch::moveTo(const Vec2& location)
{
    previousLocation_ = location_;
    location_ = location;
}

}  // namespace engine
