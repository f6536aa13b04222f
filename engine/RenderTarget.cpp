/*
 * Owns an offscreen framebuffer with colour and stencil renderbuffers, and moves its pixels to
 * memory or to the window. The methods change GL's framebuffer bindings, and a current context is
 * needed throughout, destruction included.
 */
#include "engine/RenderTarget.h"

#include <GLES3/gl3.h>

namespace engine {

// Leaves the new framebuffer bound. Failure is not reported here; isComplete() tells whether the
// target can be drawn to.
RenderTarget::RenderTarget(int width, int height) : width_(width), height_(height)
{
    GLuint renderbuffers[2] = {0, 0};
    glGenRenderbuffers(2, renderbuffers);
    colorBuffer_ = renderbuffers[0];
    stencilBuffer_ = renderbuffers[1];
    glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, stencilBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, width, height);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    framebuffer_ = framebuffer;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencilBuffer_);
}

RenderTarget::~RenderTarget()
{
    const GLuint framebuffer = framebuffer_;
    glDeleteFramebuffers(1, &framebuffer);
    const GLuint renderbuffers[2] = {colorBuffer_, stencilBuffer_};
    glDeleteRenderbuffers(2, renderbuffers);
}

// The status query looks at the bound framebuffer, so this binds the target and sets the viewport
// too.
bool RenderTarget::isComplete() const
{
    bind();
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

void RenderTarget::bind() const
{
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width_, height_);
}

Image RenderTarget::readPixels() const
{
    Image image(width_, height_);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, image.getPixels().data());
    // GL returns the bottom row first, while the image wants the top row first.
    image.flipVertically();
    return image;
}

void RenderTarget::blitToWindow(int windowWidth, int windowHeight) const
{
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    // Binds the target for both reading and drawing again, so later drawing does not land in the
    // window.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

}  // namespace engine
