/*
 * Collects quads on the CPU and draws them in runs that share one state. add() starts a new run
 * when the state changes or the batch is full, and flush() uploads the vertices and issues a
 * single indexed call. The caller must flush after its last add, or the final run is not drawn.
 * Construction, flushing and destruction need a current GL context.
 */
#include "engine/QuadBatch.h"

#include <GLES3/gl3.h>

#include "engine/ShaderProgram.h"

namespace engine {

namespace {

// 16-bit indices reach 65536 vertices: 16384 quads a call.
constexpr std::size_t kMaxQuads = 16384;

// glVertexAttribPointer records the buffer bound to GL_ARRAY_BUFFER at the time of the call, so
// the vertex buffer must be bound first.
void bindVertexLayout()
{
    const auto offset = [](std::size_t bytes) { return reinterpret_cast<const void*>(bytes); };
    constexpr GLsizei stride = sizeof(QuadBatch::Vertex);
    glEnableVertexAttribArray(ShaderProgram::kPositionSlot);
    glEnableVertexAttribArray(ShaderProgram::kTexCoordSlot);
    glEnableVertexAttribArray(ShaderProgram::kColorSlot);
    glVertexAttribPointer(ShaderProgram::kPositionSlot, 2, GL_FLOAT, GL_FALSE, stride,
                          offset(offsetof(QuadBatch::Vertex, x)));
    glVertexAttribPointer(ShaderProgram::kTexCoordSlot, 2, GL_FLOAT, GL_FALSE, stride,
                          offset(offsetof(QuadBatch::Vertex, u)));
    // Normalised, so colour bytes 0 to 255 reach the shader as 0.0 to 1.0.
    glVertexAttribPointer(ShaderProgram::kColorSlot, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          offset(offsetof(QuadBatch::Vertex, r)));
}

}  // namespace

QuadBatch::QuadBatch(const ShaderProgram& program) : program_(program)
{
    // The index pattern is the same for any quads, so it is built once for the largest batch and a
    // draw uses as much of it as it needs.
    std::vector<GLushort> indices;
    indices.reserve(kMaxQuads * 6);
    for (std::size_t quad = 0; quad < kMaxQuads; ++quad) {
        const auto first = static_cast<GLushort>(quad * 4);
        // Two triangles sharing the edge between corners 1 and 2. Quad 1 gets 4, 5, 6, 6, 5, 7;
        // the last quad ends at 16383 * 4 + 3 = 65535, the largest 16-bit index.
        for (const GLushort corner : {0, 1, 2, 2, 1, 3}) {
            indices.push_back(static_cast<GLushort>(first + corner));
        }
    }
    GLuint buffers[2] = {0, 0};
    glGenBuffers(2, buffers);
    vertexBuffer_ = buffers[0];
    indexBuffer_ = buffers[1];
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)), indices.data(),
                 GL_STATIC_DRAW);
    vertices_.reserve(1024);
}

QuadBatch::~QuadBatch()
{
    const GLuint buffers[2] = {vertexBuffer_, indexBuffer_};
    glDeleteBuffers(2, buffers);
}

void QuadBatch::add(const State& state, const Quad& quad)
{
    // The waiting quads must be drawn before state_ is replaced, since flush() draws with state_.
    if (!vertices_.empty() && (!(state == state_) || vertices_.size() >= kMaxQuads * 4)) {
        flush();
    }
    state_ = state;
    vertices_.insert(vertices_.end(), quad.begin(), quad.end());
}

void QuadBatch::flush()
{
    // An empty batch costs no draw call and is not counted.
    if (vertices_.empty()) {
        return;
    }
    program_.use();
    program_.setAlphaThreshold(state_.alphaThreshold);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, state_.texture);
    // Alpha always blends as coverage, so the frame stays opaque where it was.
    glBlendFuncSeparate(state_.blend.src, state_.blend.dst, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    bindVertexLayout();
    // Four vertices become six indices: 3 quads are 12 vertices and 18 indices. The null pointer
    // means the start of the bound index buffer.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(vertices_.size() / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
    ++drawCalls_;
    vertices_.clear();
}

}  // namespace engine
