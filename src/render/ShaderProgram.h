// A linked GL program built from a vertex and a fragment source. Its users look
// their uniforms up once, after the build, and keep the locations.
#pragma once

#include "render/GlApi.h"

#include <string>

namespace tintrove {

class ShaderProgram {
public:
    ShaderProgram() = default;
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;
    ~ShaderProgram();

    // False with `error` set to the compiler's or linker's words.
    bool Build(const char* vertexSource, const char* fragmentSource, std::string& error);
    void Use() const { glUseProgram(Program); }
    // -1 for a uniform the program does not use, which GL ignores.
    GLint Uniform(const char* name) const { return glGetUniformLocation(Program, name); }

private:
    GLuint Program = 0;
};

} // namespace tintrove
