#pragma once

#include <string>

namespace engine {

// The one GL program every quad is drawn with: positions in design units
// mapped to the frame, a texture tinted by the vertex colour, and fragments
// at or under an alpha threshold discarded (stencil shapes).
class ShaderProgram {
public:
    // Attribute slots of the vertex layout.
    static constexpr unsigned kPositionSlot = 0;
    static constexpr unsigned kTexCoordSlot = 1;
    static constexpr unsigned kColorSlot = 2;

    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // False, with the compiler's or linker's words in `error`.
    bool build(std::string& error);
    void use() const;
    // Design units to clip space: the width and height of the design window.
    void setWindowSize(float width, float height) const;
    // Negative: nothing is discarded.
    void setAlphaThreshold(float threshold) const;

private:
    unsigned program_ = 0;
    int windowSizeLocation_ = -1;
    int alphaThresholdLocation_ = -1;
};

}  // namespace engine
