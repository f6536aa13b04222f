#pragma once

#include "engine/AffineTransform.h"

namespace engine {

class Node;

// The renderer seam: a backend sees each visible node once per frame, in
// drawing order (back to front), with the node's transform to world space.
class NodeVisitor {
public:
    virtual ~NodeVisitor() = default;
    virtual void visitNode(const Node& node, const AffineTransform& nodeToWorld) = 0;
};

}  // namespace engine
