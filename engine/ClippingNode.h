#pragma once

#include "engine/Node.h"

namespace engine {

// Draws its children only where its stencil node is opaque (or, inverted,
// only where it is not); a stencil pixel counts as opaque when its alpha
// exceeds the threshold (1 means the whole stencil shape). The stencil is
// placed in this node's space and is not drawn. Without a stencil nothing is
// masked.
class ClippingNode : public Node {
public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);
    bool init() override;
    bool init(Node* stencil);

    Node* getStencil() const { return stencil_; }
    void setStencil(Node* stencil);
    float getAlphaThreshold() const { return alphaThreshold_; }
    void setAlphaThreshold(float alphaThreshold) { alphaThreshold_ = alphaThreshold; }
    bool isInverted() const { return inverted_; }
    void setInverted(bool inverted) { inverted_ = inverted; }

    // The stencil goes on and off stage with this node, so its actions run.
    void onEnter() override;
    void onExit() override;
    void cleanup() override;

    bool clipsChildren() const override { return true; }

    std::string getDumpKind() const override { return "clipping"; }
    void addDumpFields(Json::Value& fields) const override;

    ClippingNode() = default;

protected:
    ~ClippingNode() override;

private:
    Node* stencil_ = nullptr;
    float alphaThreshold_ = 1.0f;
    bool inverted_ = false;
};

}  // namespace engine
