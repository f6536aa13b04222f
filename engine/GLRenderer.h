#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/NodeVisitor.h"
#include "engine/QuadBatch.h"
#include "engine/Rect.h"
#include "engine/RenderTarget.h"
#include "engine/ShaderProgram.h"

namespace engine {

class Label;
class LayerColor;
class ParticleSystem;
class Sprite;
class Texture2D;

// The drawing backend behind the renderer seam: sprites, bitmap- and
// system-font labels, colour layers and particles as textured quads in
// batches, clipping nodes and scroll views through the stencil buffer, into a
// frame of its own (RenderTarget) that screenshots read and a window shows.
// The design window maps onto the whole frame, as the director's resolution
// policy sizes it. Needs a current GL ES 3 context for its whole life.
class GLRenderer : public NodeVisitor {
public:
    // Null, with the reason in `error`, when the context cannot draw.
    static std::unique_ptr<GLRenderer> create(int widthPixels, int heightPixels, std::string& error);
    ~GLRenderer() override;

    void beginFrame() override;
    void endFrame() override;
    void visitNode(const Node& node, const AffineTransform& nodeToWorld) override;
    void beginClipping(const Node& clipper, const AffineTransform& nodeToWorld) override;
    void endClipping(const Node& clipper) override;

    // The colour under everything (opaque black unless set).
    void setClearColor(const Color4B& color) { clearColor_ = color; }
    const RenderTarget& getTarget() const { return *target_; }
    Image readPixels() const { return target_->readPixels(); }
    std::size_t getDrawCallsOfLastFrame() const { return drawCallsOfLastFrame_; }
    std::size_t getQuadsOfLastFrame() const { return quadsOfLastFrame_; }

private:
    // Texture coordinates of the four corners, in QuadBatch's corner order.
    struct Corners {
        float u[4];
        float v[4];
    };
    static const Corners kWholeTexture;
    // The corners of a rectangle of the texture's pixels, shown upright.
    static Corners cornersOf(const Rect& pixels, const Texture2D& texture);

    GLRenderer() = default;
    bool init(int widthPixels, int heightPixels, std::string& error);

    void drawSprite(const Sprite& sprite, const AffineTransform& nodeToWorld);
    void drawLabel(const Label& label, const AffineTransform& nodeToWorld);
    void drawLayerColor(const LayerColor& layer, const AffineTransform& nodeToWorld);
    void drawParticles(const ParticleSystem& particles, const AffineTransform& nodeToWorld);
    // A rectangle of node space filled with the texture between the corners.
    void addQuad(Texture2D& texture, const BlendFunc& blend, const Rect& placement, const Corners& corners,
                 const Color4B& color, const AffineTransform& nodeToWorld);
    // The stencil bit of a new clipping level written from the shape's drawing.
    void beginStencilLevel(bool inverted);
    void drawStencilShape(const Node& clipper, const AffineTransform& nodeToWorld);
    void testStencilLevels(int levels);
    bool isOnScreen(const QuadBatch::Quad& quad) const;

    std::unique_ptr<RenderTarget> target_;
    std::unique_ptr<ShaderProgram> program_;
    std::unique_ptr<QuadBatch> batch_;
    Texture2D* white_ = nullptr;
    Color4B clearColor_ = Color4B::BLACK;
    Size window_;
    float alphaThreshold_ = -1.0f;
    bool drawingStencil_ = false;
    // One entry per open clipping bracket: whether it masks (holds a stencil level).
    std::vector<bool> clipping_;
    int stencilLevels_ = 0;
    std::size_t quads_ = 0;
    std::size_t drawCallsOfLastFrame_ = 0;
    std::size_t quadsOfLastFrame_ = 0;
};

}  // namespace engine
