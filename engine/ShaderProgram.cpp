/*
 * Builds the program that draws textured, coloured vertices, and sets its uniforms. build must
 * succeed before the other methods are used, and a GL context must be current throughout, also on
 * destruction.
 */
#include "engine/ShaderProgram.h"

#include <GLES3/gl3.h>

namespace engine {

namespace {

// Maps window coordinates to clip space: in a window 800 wide, x 200 becomes -0.5.
constexpr const char* kVertexSource = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform vec2 u_windowSize;
varying vec2 v_texCoord;
varying vec4 v_color;
void main()
{
    gl_Position = vec4(a_position / u_windowSize * 2.0 - 1.0, 0.0, 1.0);
    v_texCoord = a_texCoord;
    v_color = a_color;
}
)";

// Pixels with alpha at or below the threshold are dropped.
constexpr const char* kFragmentSource = R"(
precision mediump float;
uniform sampler2D u_texture;
uniform float u_alphaThreshold;
varying vec2 v_texCoord;
varying vec4 v_color;
void main()
{
    vec4 color = texture2D(u_texture, v_texCoord) * v_color;
    if (color.a <= u_alphaThreshold) {
        discard;
    }
    gl_FragColor = color;
}
)";

std::string infoLog(GLuint object, bool isProgram)
{
    GLint length = 0;
    (isProgram ? glGetProgramiv : glGetShaderiv)(object, GL_INFO_LOG_LENGTH, &length);
    std::string text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    (isProgram ? glGetProgramInfoLog : glGetShaderInfoLog)(object, length, nullptr, text.data());
    return text;
}

GLuint compile(GLenum kind, const char* source, std::string& error)
{
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        error = infoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

ShaderProgram::~ShaderProgram()
{
    if (program_ != 0) {
        glDeleteProgram(program_);
    }
}

bool ShaderProgram::build(std::string& error)
{
    const GLuint vertex = compile(GL_VERTEX_SHADER, kVertexSource, error);
    const GLuint fragment = vertex == 0 ? 0 : compile(GL_FRAGMENT_SHADER, kFragmentSource, error);
    if (fragment == 0) {
        // The vertex shader may be 0 here, which glDeleteShader ignores.
        glDeleteShader(vertex);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    // Attribute slots take effect only at the next link, so they are bound before it.
    glBindAttribLocation(program_, kPositionSlot, "a_position");
    glBindAttribLocation(program_, kTexCoordSlot, "a_texCoord");
    glBindAttribLocation(program_, kColorSlot, "a_color");
    glLinkProgram(program_);
    // Attached shaders are only marked for deletion and live as long as the program needs them.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        error = infoLog(program_, true);
        // program_ keeps the failed program, which the destructor deletes.
        return false;
    }
    windowSizeLocation_ = glGetUniformLocation(program_, "u_windowSize");
    alphaThresholdLocation_ = glGetUniformLocation(program_, "u_alphaThreshold");
    // glUniform calls act on the program in use, so it is made current first; the setters below
    // need the same.
    use();
    glUniform1i(glGetUniformLocation(program_, "u_texture"), 0);
    // No alpha of 0 or more falls to -1, so nothing is discarded until a threshold is set.
    setAlphaThreshold(-1.0f);
    return true;
}

void ShaderProgram::use() const
{
    glUseProgram(program_);
}

void ShaderProgram::setWindowSize(float width, float height) const
{
    glUniform2f(windowSizeLocation_, width, height);
}

void ShaderProgram::setAlphaThreshold(float threshold) const
{
    glUniform1f(alphaThresholdLocation_, threshold);
}

}  // namespace engine
