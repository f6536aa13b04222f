/*
 * Draws one frame at a time into target_ with textured quads. Between beginFrame and endFrame,
 * visitNode picks a draw method by the node's type; the method works out placement, texture
 * corners and colour and hands them to addQuad, which moves the points to the world, drops what
 * cannot show and queues the rest in batch_. beginClipping and endClipping must come in matched
 * pairs around what they clip, and a level that masks takes one stencil bit. Queued quads are
 * drawn under the GL state that holds at the flush, so the batch is flushed before the stencil
 * state changes.
 */
#include "engine/GLRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>

#include "engine/ClippingNode.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/ParticleSystem.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture2D.h"

namespace engine {

namespace {

// Eight bits of stencil: eight clipping levels inside one another.
constexpr int kMaxStencilLevels = 8;

// Multiplies two channels where 255 stands for one: 255 leaves the other as it is, 0 gives 0, and
// 128 by 128 gives 16384 / 255, cut to 64.
std::uint8_t scaled(unsigned value, unsigned factor)
{
    return static_cast<std::uint8_t>(value * factor / 255);
}

// The node's displayed colour and opacity times a tint, premultiplied by the
// alpha as premultiplied pictures need.
Color4B premultipliedColor(const Node& node, const Color4B& tint = Color4B::WHITE)
{
    const Color3B color = node.getDisplayedColor();
    const std::uint8_t alpha = scaled(node.getDisplayedOpacity(), tint.a);
    // A channel of 200 under a white tint stays 200, then an alpha of 128 makes it 100 (25600 /
    // 255).
    return {scaled(scaled(color.r, tint.r), alpha), scaled(scaled(color.g, tint.g), alpha),
            scaled(scaled(color.b, tint.b), alpha), alpha};
}

}  // namespace

// In the order of addQuad's points: lower left, lower right, upper left, upper right. v is 0 at
// the picture's top row, so the lower corners take 1.
const GLRenderer::Corners GLRenderer::kWholeTexture{{0, 1, 0, 1}, {1, 1, 0, 0}};

std::unique_ptr<GLRenderer> GLRenderer::create(int widthPixels, int heightPixels, std::string& error)
{
    std::unique_ptr<GLRenderer> renderer(new GLRenderer());
    if (!renderer->init(widthPixels, heightPixels, error)) {
        return nullptr;
    }
    return renderer;
}

bool GLRenderer::init(int widthPixels, int heightPixels, std::string& error)
{
    if (widthPixels <= 0 || heightPixels <= 0) {
        error = "a frame of " + std::to_string(widthPixels) + "x" + std::to_string(heightPixels) + " pixels";
        return false;
    }
    target_ = std::make_unique<RenderTarget>(widthPixels, heightPixels);
    if (!target_->isComplete()) {
        error = "the GL context cannot draw into an RGBA frame with a stencil";
        return false;
    }
    program_ = std::make_unique<ShaderProgram>();
    if (!program_->build(error)) {
        error = "the quad shader does not build: " + error;
        return false;
    }
    batch_ = std::make_unique<QuadBatch>(*program_);
    // One white pixel is the texture for quads without a picture, colour layers and scroll view
    // masks; they then go through addQuad like the rest.
    Image white(1, 1);
    white.setPixel(0, 0, Color4B::WHITE);
    white_ = new Texture2D();
    white_->initWithImage(std::move(white), "white");
    return true;
}

GLRenderer::~GLRenderer()
{
    if (white_ != nullptr) {
        white_->release();
    }
}

void GLRenderer::beginFrame()
{
    target_->bind();
    window_ = Director::getInstance()->getWinSize();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_BLEND);
    // glClear obeys the colour and stencil masks, and clipping in the last frame leaves the
    // stencil mask at 0. Without these resets the clear below would skip whatever is still masked.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
    glClearColor(clearColor_.r / 255.0f, clearColor_.g / 255.0f, clearColor_.b / 255.0f, clearColor_.a / 255.0f);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    program_->use();
    program_->setWindowSize(window_.width, window_.height);
    batch_->resetDrawCalls();
    clipping_.clear();
    stencilLevels_ = 0;
    quads_ = 0;
}

void GLRenderer::endFrame()
{
    // The last quads may still be queued, so the draw calls are counted after the flush.
    batch_->flush();
    drawCallsOfLastFrame_ = batch_->getDrawCalls();
    quadsOfLastFrame_ = quads_;
}

void GLRenderer::visitNode(const Node& node, const AffineTransform& nodeToWorld)
{
    if (const auto* sprite = dynamic_cast<const Sprite*>(&node)) {
        drawSprite(*sprite, nodeToWorld);
    } else if (const auto* label = dynamic_cast<const Label*>(&node)) {
        drawLabel(*label, nodeToWorld);
    } else if (const auto* layer = dynamic_cast<const LayerColor*>(&node)) {
        drawLayerColor(*layer, nodeToWorld);
    } else if (const auto* particles = dynamic_cast<const ParticleSystem*>(&node)) {
        drawParticles(*particles, nodeToWorld);
    }
}

void GLRenderer::drawSprite(const Sprite& sprite, const AffineTransform& nodeToWorld)
{
    const SpriteFrame* frame = sprite.getSpriteFrame();
    if (frame == nullptr) {
        return;
    }
    Texture2D& texture = *frame->getTexture();
    const Rect rect = frame->getRect();
    // An untrimmed width of 100 with 60 kept and an offset of 5 puts the left edge at 5 + 20 = 25.
    const Size original = frame->getOriginalSize();
    // A trimmed frame sits at its offset from the centre of the untrimmed picture.
    const Vec2 corner = frame->getOffset() + Vec2((original.width - rect.size.width) / 2.0f,
                                                  (original.height - rect.size.height) / 2.0f);
    const Rect& pixels = frame->getRectInPixels();
    Corners corners = cornersOf(pixels, texture);
    if (frame->isRotated()) {
        // Stored turned a quarter clockwise: the picture's left edge is the
        // stored top, and the stored block is as wide as the picture is high.
        const Corners stored = cornersOf(Rect(pixels.origin, Size(pixels.size.height, pixels.size.width)), texture);
        const float left = stored.u[0];
        const float right = stored.u[1];
        const float top = stored.v[2];
        const float bottom = stored.v[0];
        // A 30 by 20 picture stored at the origin of a 100 by 100 texture fills 20 by 30 there.
        // Its lower left corner reads (0, 0), lower right (0, 0.3), upper left (0.2, 0) and upper
        // right (0.2, 0.3).
        corners = {{left, left, right, right}, {top, bottom, top, bottom}};
    }
    addQuad(texture, sprite.getBlendFunc(), Rect(corner, rect.size), corners, premultipliedColor(sprite), nodeToWorld);
}

GLRenderer::Corners GLRenderer::cornersOf(const Rect& pixels, const Texture2D& texture)
{
    const float width = static_cast<float>(texture.getPixelsWide());
    const float height = static_cast<float>(texture.getPixelsHigh());
    const float left = pixels.getMinX() / width;
    const float right = pixels.getMaxX() / width;
    // Picture rows run from the top.
    const float top = pixels.getMinY() / height;
    const float bottom = pixels.getMaxY() / height;
    return {{left, right, left, right}, {bottom, bottom, top, top}};
}

void GLRenderer::drawLabel(const Label& label, const AffineTransform& nodeToWorld)
{
    if (label.isBitmapFont()) {
        const Color4B color = premultipliedColor(label);
        for (const Label::GlyphQuad& glyph : label.getGlyphQuads()) {
            Texture2D* page = label.getPageTexture(glyph.page);
            if (page == nullptr) {
                continue;
            }
            addQuad(*page, label.getBlendFunc(), glyph.placement, cornersOf(glyph.pageRect, *page), color, nodeToWorld);
        }
        return;
    }
    if (Texture2D* text = label.getTextTexture()) {
        addQuad(*text, label.getBlendFunc(), Rect(Vec2::ZERO, label.getContentSize()),
                kWholeTexture, premultipliedColor(label, label.getTextColor()), nodeToWorld);
    }
}

void GLRenderer::drawLayerColor(const LayerColor& layer, const AffineTransform& nodeToWorld)
{
    // Its colour is straight, for the source-alpha blend colour layers use.
    const Color3B color = layer.getDisplayedColor();
    addQuad(*white_, layer.getBlendFunc(), Rect(Vec2::ZERO, layer.getContentSize()), kWholeTexture,
            Color4B(color, layer.getDisplayedOpacity()), nodeToWorld);
}

void GLRenderer::drawParticles(const ParticleSystem& particles, const AffineTransform& nodeToWorld)
{
    Texture2D* texture = particles.getTexture();
    if (texture == nullptr) {
        return;
    }
    // Particles placed in the world already hold world positions; the node's transform would move
    // them a second time.
    const AffineTransform& toWorld = particles.isPlacedInWorld() ? AffineTransform::IDENTITY : nodeToWorld;
    const Color4B node = premultipliedColor(particles);
    for (const ParticleSystem::Particle& particle : particles.getParticles()) {
        const auto channel = [&particle](int index) {
            return static_cast<std::uint8_t>(std::lround(particle.color[index] * 255.0f));
        };
        const Color4B tint(channel(0), channel(1), channel(2), channel(3));
        const std::uint8_t alpha = scaled(node.a, tint.a);
        // The node's colour already carries the node's alpha, so what is left to multiply in is
        // the particle's colour and the particle's alpha.
        const Color4B color(scaled(scaled(node.r, tint.r), tint.a), scaled(scaled(node.g, tint.g), tint.a),
                            scaled(scaled(node.b, tint.b), tint.a), alpha);
        const float half = particle.size / 2.0f;
        // Applied from right to left: the quad, centred on the origin, turns about its own centre,
        // moves to the particle's place, then goes to the world.
        const AffineTransform spin =
            toWorld * AffineTransform::translation(particle.position.x, particle.position.y) *
            AffineTransform::clockwiseRotation(particle.rotation);
        addQuad(*texture, particles.getBlendFunc(), Rect(-half, -half, particle.size, particle.size),
                kWholeTexture, color, spin);
    }
}

void GLRenderer::addQuad(Texture2D& texture, const BlendFunc& blend, const Rect& placement, const Corners& corners,
                         const Color4B& color, const AffineTransform& nodeToWorld)
{
    // Nothing to see, unless it is a stencil shape, whose colour no one sees.
    const bool leavesFrameAsItIs = blend.dst == GL_ONE || blend.dst == GL_ONE_MINUS_SRC_ALPHA;
    // A zero source adds nothing, and with these two factors the frame keeps its value: times 1,
    // or times 1 minus an alpha of 0. Another factor, such as GL_ZERO, would change the frame, so
    // such a quad is still drawn.
    if (!drawingStencil_ && color == Color4B(0, 0, 0, 0) && leavesFrameAsItIs) {
        return;
    }
    const Image& image = texture.getImage();
    if (image.isEmpty()) {
        return;
    }
    const Vec2 points[4] = {{placement.getMinX(), placement.getMinY()},
                            {placement.getMaxX(), placement.getMinY()},
                            {placement.getMinX(), placement.getMaxY()},
                            {placement.getMaxX(), placement.getMaxY()}};
    QuadBatch::Quad quad;
    for (int index = 0; index < 4; ++index) {
        const Vec2 world = nodeToWorld.applyToPoint(points[index]);
        quad[static_cast<std::size_t>(index)] = {world.x,  world.y, corners.u[index], corners.v[index],
                                                 color.r, color.g, color.b,          color.a};
    }
    if (!isOnScreen(quad)) {
        return;
    }
    batch_->add({texture.getGpuTexture().nameFor(image), blend, alphaThreshold_}, quad);
    ++quads_;
}

// Tests the upright box around the four corners, touching edges included, so a turned quad just
// off a corner of the window may be kept, but a visible one is not dropped.
bool GLRenderer::isOnScreen(const QuadBatch::Quad& quad) const
{
    const auto [minX, maxX] = std::minmax({quad[0].x, quad[1].x, quad[2].x, quad[3].x});
    const auto [minY, maxY] = std::minmax({quad[0].y, quad[1].y, quad[2].y, quad[3].y});
    return maxX >= 0.0f && maxY >= 0.0f && minX <= window_.width && minY <= window_.height;
}

void GLRenderer::beginClipping(const Node& clipper, const AffineTransform& nodeToWorld)
{
    const auto* clippingNode = dynamic_cast<const ClippingNode*>(&clipper);
    // Past eight levels, for a clipping node without a stencil, or for a node of another type, no
    // mask is made and the content shows under the outer levels alone.
    const bool masks = stencilLevels_ < kMaxStencilLevels &&
                       (clippingNode == nullptr ? dynamic_cast<const ScrollView*>(&clipper) != nullptr
                                                : clippingNode->getStencil() != nullptr);
    // Pushed in either case, so that endClipping can tell whether its partner opened a level.
    clipping_.push_back(masks);
    if (!masks) {
        return;
    }
    // Quads queued so far belong to the outer level and must be drawn under its test.
    batch_->flush();
    beginStencilLevel(clippingNode != nullptr && clippingNode->isInverted());
    drawStencilShape(clipper, nodeToWorld);
    batch_->flush();
    ++stencilLevels_;
    testStencilLevels(stencilLevels_);
}

void GLRenderer::endClipping(const Node& /*clipper*/)
{
    const bool masked = !clipping_.empty() && clipping_.back();
    if (!clipping_.empty()) {
        clipping_.pop_back();
    }
    if (!masked) {
        return;
    }
    batch_->flush();
    // The closed level's bit stays in the buffer; the comparison now leaves it out, and the next
    // level to use it resets it first.
    --stencilLevels_;
    testStencilLevels(stencilLevels_);
}

void GLRenderer::beginStencilLevel(bool inverted)
{
    const GLuint bit = 1u << stencilLevels_;
    glEnable(GL_STENCIL_TEST);
    // The level's bit starts as the shape will not write it: clear for a mask,
    // set for an inverted one, where the shape clears it.
    glStencilMask(bit);
    glClearStencil(inverted ? 0xFF : 0);
    glClear(GL_STENCIL_BUFFER_BIT);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    // The test fails for each fragment, so the first operation applies wherever the shape is
    // drawn: GL_REPLACE writes the reference 0xFF, of which the mask lets through just this
    // level's bit, and GL_ZERO clears that bit.
    glStencilFunc(GL_NEVER, 0xFF, bit);
    glStencilOp(inverted ? GL_ZERO : GL_REPLACE, GL_KEEP, GL_KEEP);
}

void GLRenderer::drawStencilShape(const Node& clipper, const AffineTransform& nodeToWorld)
{
    const auto* clippingNode = dynamic_cast<const ClippingNode*>(&clipper);
    if (clippingNode == nullptr) {
        // A scroll view shows its own rectangle.
        addQuad(*white_, BlendFunc::ALPHA_PREMULTIPLIED, Rect(Vec2::ZERO, clipper.getContentSize()), kWholeTexture,
                Color4B::WHITE, nodeToWorld);
        return;
    }
    // A threshold of 1 or more takes the stencil's whole shape.
    const float threshold = clippingNode->getAlphaThreshold();
    alphaThreshold_ = threshold < 1.0f ? threshold : -1.0f;
    drawingStencil_ = true;
    clippingNode->getStencil()->visit(*this, nodeToWorld);
    batch_->flush();
    drawingStencil_ = false;
    alphaThreshold_ = -1.0f;
}

void GLRenderer::testStencilLevels(int levels)
{
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Stencil writes are masked off so that drawing the clipped content cannot alter the marks.
    glStencilMask(0);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    if (levels == 0) {
        glDisable(GL_STENCIL_TEST);
        return;
    }
    // At two levels this is 3: a pixel passes where bits 0 and 1 are both set, that is, where both
    // levels let it through. Higher bits are left out of the comparison.
    const GLuint all = (1u << levels) - 1u;
    glStencilFunc(GL_EQUAL, static_cast<GLint>(all), all);
}

}  // namespace engine
