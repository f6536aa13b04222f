#pragma once

#include "engine/Node.h"

namespace engine {

// A full-window group of nodes: placed by its corner, while scale and
// rotation pivot on its centre (the pop-in of dialogs).
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;

    std::string getDumpKind() const override { return "layer"; }
};

}  // namespace engine
