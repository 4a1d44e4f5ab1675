/*
 * Compiles a vertex and a fragment shader, links them and owns the resulting program. A failure at
 * either step throws with the program's name and the driver's log, so a constructed object holds a
 * linked program.
 */
#include "engine/render/gles3/ShaderProgram.h"

#include <stdexcept>
#include <vector>

namespace engine::gles3 {
namespace {

std::string Log(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length includes the closing zero. At least one zeroed character is kept, so an
    // empty log reads as an empty string.
    std::vector<char> text(static_cast<size_t>(length > 1 ? length : 1));
    if (isProgram)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.data();
}

}  // namespace

ShaderProgram::ShaderProgram(const char* name, const char* vertexSource, const char* fragmentSource) : name_(name) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource);
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    glLinkProgram(program_);
    // An attached shader is just marked for deletion here and goes when the program does.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &linked);
    if (!linked) throw std::runtime_error("shader " + name_ + " does not link: " + Log(program_, true));
}

ShaderProgram::~ShaderProgram() { glDeleteProgram(program_); }

GLuint ShaderProgram::Compile(GLenum stage, const char* source) const {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
        // The log belongs to the shader, so it is copied before the shader is deleted.
        const std::string log = Log(shader, false);
        glDeleteShader(shader);
        throw std::runtime_error("shader " + name_ + " does not compile: " + log);
    }
    return shader;
}

}  // namespace engine::gles3
