/*
 * Turns the two attribute tables into shader declarations and matching vertex array pointers, so
 * both sides number their locations alike.
 */
#include "render/MeshLayout.h"

namespace tintrove {

std::string MeshAttributeDeclarations() {
    std::string lines;
    GLuint location = 0;
    const auto declare = [&](const MeshAttribute& attribute) {
        lines += "layout(location = " + std::to_string(location++) + ") in " + attribute.Type +
                 " " + attribute.Name + ";\n";
    };
    // Vertex attributes come first, taking 0 and 1; instance attributes then start at 2, which is
    // FirstInstanceLocation. Swapping the loops would break that match.
    for (const MeshAttribute& attribute : VertexAttributes) {
        declare(attribute);
    }
    for (const MeshAttribute& attribute : InstanceAttributes) {
        declare(attribute);
    }
    return lines;
}

void BindVertexAttributes() {
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    for (GLuint i = 0; i < VertexAttributes.size(); ++i) {
        glEnableVertexAttribArray(i);
        // With a buffer bound, the pointer argument is a byte offset into it.
        glVertexAttribPointer(i, VertexAttributes[i].Components, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(VertexAttributes[i].Offset));
    }
}

void BindInstanceAttributes() {
    const auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
    for (GLuint i = 0; i < InstanceAttributes.size(); ++i) {
        const GLuint location = FirstInstanceLocation + i;
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, InstanceAttributes[i].Components, GL_FLOAT, GL_FALSE,
                              stride, reinterpret_cast<const void*>(InstanceAttributes[i].Offset));
        // A divisor of 1 advances the attribute once per instance; without it each vertex would
        // read another record.
        glVertexAttribDivisor(location, 1);
    }
}

} // namespace tintrove
