#pragma once

#include "engine/AffineTransform.h"

namespace engine {

class Node;

// The renderer seam: a backend sees each visible node once per frame, in
// drawing order (back to front), with the node's transform to world space.
// Nodes that clip what they hold (clipping nodes, scroll views) bracket their
// subtree with beginClipping and endClipping. A visitor that only looks
// overrides visitNode alone.
class NodeVisitor {
public:
    virtual ~NodeVisitor() = default;
    virtual void visitNode(const Node& node, const AffineTransform& nodeToWorld) = 0;

    // The director's frame: before the running scene's visit, and after it.
    virtual void beginFrame() {}
    virtual void endFrame() {}
    virtual void beginClipping(const Node& /*clipper*/, const AffineTransform& /*nodeToWorld*/) {}
    virtual void endClipping(const Node& /*clipper*/) {}
};

}  // namespace engine
