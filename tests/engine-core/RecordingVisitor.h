#pragma once

#include <vector>

#include "engine/Node.h"
#include "engine/NodeVisitor.h"

// Records the tags of the nodes a visit reaches, in drawing order.
class RecordingVisitor : public engine::NodeVisitor {
public:
    void visitNode(const engine::Node& node, const engine::AffineTransform& /*nodeToWorld*/) override
    {
        tags.push_back(node.getTag());
    }

    std::vector<int> tags;
};
