// The OpenGL ES 3.0 API the renderer is written against (GLSL ES 3.00), the same on desktop,
// headless EGL and WebGL 2.
#pragma once

#include <GLES3/gl3.h>

#include <cstddef>

namespace sl::gl {

// Feeds vertex attribute `index` from `components` floats found `offset` bytes into each vertex
// of `stride` bytes, in the bound vertex array and buffer.
inline void floatAttribute(GLuint index, GLint components, GLsizei stride, std::size_t offset) {
  glEnableVertexAttribArray(index);
  glVertexAttribPointer(index, components, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
}

}  // namespace sl::gl
