/*
 * Uploads an image once per GL context and hands back the same name until the context number
 * changes or the upload is invalidated.
 */
#include "engine/GpuTexture.h"

#include <GLES3/gl3.h>

#include "engine/GraphicsContext.h"

namespace engine {

GpuTexture::~GpuTexture()
{
    invalidate();
}

void GpuTexture::invalidate()
{
    // A number from an earlier context may name a different texture in the current one, so a stale
    // name is forgotten without a delete.
    if (name_ != 0 && context_ == GraphicsContext::current()) {
        const GLuint name = name_;
        glDeleteTextures(1, &name);
    }
    name_ = 0;
    context_ = 0;
}

unsigned GpuTexture::nameFor(const Image& image)
{
    const unsigned context = GraphicsContext::current();
    if (name_ != 0 && context_ == context) {
        return name_;
    }
    invalidate();
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Image rows have no padding, whatever alignment an earlier upload left set.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.getWidth(), image.getHeight(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.getPixels().data());
    name_ = name;
    context_ = context;
    return name_;
}

}  // namespace engine
