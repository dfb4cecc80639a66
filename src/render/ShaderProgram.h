// A linked GL program built from a vertex and a fragment source, with its
// uniforms looked up by name once.
#pragma once

#include "render/GlApi.h"

#include <map>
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
    GLint Uniform(const char* name);

private:
    GLuint Program = 0;
    std::map<std::string, GLint> Uniforms;
};

} // namespace tintrove
