#pragma once

#include "engine/Node.h"

namespace engine {

// The root of what is on screen: as large as the window, placed by its corner.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

    std::string getDumpKind() const override { return "scene"; }
};

}  // namespace engine
