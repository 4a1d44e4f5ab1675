#pragma once
#include <string>

#include "engine/render/gles3/Gl.h"

namespace engine::gles3 {

// A linked GLSL ES 3.00 program. A shader that does not compile or link is a fault of this
// build, not of the player's data: it throws with the compiler's log.
class ShaderProgram {
public:
    ShaderProgram(const char* name, const char* vertexSource, const char* fragmentSource);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    void Use() const { glUseProgram(program_); }
    GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

private:
    GLuint Compile(GLenum stage, const char* source) const;

    std::string name_;
    GLuint program_ = 0;
};

}  // namespace engine::gles3
