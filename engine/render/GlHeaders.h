// The OpenGL ES 3.0 API the renderer is written against (GLSL ES 3.00), the same on desktop,
// headless EGL and WebGL 2.
#pragma once

#include <GLES3/gl3.h>

#include <cstddef>
#include <cstring>

namespace sl::gl {

// Feeds vertex attribute `index` from `components` floats found `offset` bytes into each vertex
// of `stride` bytes, in the bound vertex array and buffer.
inline void floatAttribute(GLuint index, GLint components, GLsizei stride, std::size_t offset) {
  glEnableVertexAttribArray(index);
  // The API takes the byte offset into the bound buffer as a pointer.
  glVertexAttribPointer(index, components, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offset));  // NOLINT(performance-no-int-to-ptr)
}

// Whether the current context draws on the CPU (Mesa's llvmpipe or softpipe, SwiftShader), where
// every sample and every texel of a pass costs processor time, so the costly options are chosen
// smaller.
inline bool softwareRasteriser() {
  const char* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  if (!name) return false;
  return std::strstr(name, "llvmpipe") || std::strstr(name, "softpipe") || std::strstr(name, "SwiftShader");
}

}  // namespace sl::gl
