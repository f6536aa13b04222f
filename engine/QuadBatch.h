#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/BlendFunc.h"

namespace engine {

class ShaderProgram;

// Quads gathered into one vertex buffer and drawn with one call for as long
// as their texture, blend function and alpha threshold stay the same.
class QuadBatch {
public:
    struct Vertex {
        float x = 0.0f;
        float y = 0.0f;
        float u = 0.0f;
        float v = 0.0f;
        std::uint8_t r = 0;
        std::uint8_t g = 0;
        std::uint8_t b = 0;
        std::uint8_t a = 0;
    };
    // Corners in the order bottom-left, bottom-right, top-left, top-right.
    using Quad = std::array<Vertex, 4>;
    struct State {
        unsigned texture = 0;
        BlendFunc blend;
        float alphaThreshold = -1.0f;

        bool operator==(const State& other) const
        {
            return texture == other.texture && blend == other.blend && alphaThreshold == other.alphaThreshold;
        }
    };

    explicit QuadBatch(const ShaderProgram& program);
    ~QuadBatch();
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;

    void add(const State& state, const Quad& quad);
    // Draws what is gathered.
    void flush();
    std::size_t getDrawCalls() const { return drawCalls_; }
    void resetDrawCalls() { drawCalls_ = 0; }

private:
    const ShaderProgram& program_;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    std::vector<Vertex> vertices_;
    State state_;
    std::size_t drawCalls_ = 0;
};

}  // namespace engine
