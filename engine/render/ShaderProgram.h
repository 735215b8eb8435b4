// A compiled and linked GLSL ES program with its uniform locations looked up once.
#pragma once

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/GlHeaders.h"

namespace sl {

class ShaderProgram {
 public:
  // Compiles and links; on failure logs the compiler's message and stays invalid.
  ShaderProgram(std::string name, const char* vertexSource, const char* fragmentSource);
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  bool valid() const { return program_ != 0; }
  GLuint id() const { return program_; }
  void use() const { glUseProgram(program_); }

  // -1 for a uniform the program does not have (setting it then does nothing).
  GLint location(const char* name) const;
  void set(const char* name, int v) const { glUniform1i(location(name), v); }
  void set(const char* name, float v) const { glUniform1f(location(name), v); }
  void set(const char* name, const glm::vec2& v) const;
  void set(const char* name, const glm::vec3& v) const;
  void set(const char* name, const glm::vec4& v) const;
  void set(const char* name, const glm::mat3& m) const;
  void set(const char* name, const glm::mat4& m) const;

  // Programs are built lazily, in bursts as new materials come into view. Between bursts the
  // driver's compiler holds state no draw needs (Mesa keeps its library of GLSL built-in
  // functions, about 6 MB): called once a frame, this lets it go in the first frame that builds
  // no program after frames that did. A later build brings the compiler back by itself.
  static void releaseCompilerWhenIdle();

 private:
  static GLuint compile(const std::string& name, GLenum type, const char* source);

  std::string name_;
  GLuint program_ = 0;
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  mutable std::unordered_map<std::string, GLint, NameHash, std::equal_to<>> locations_;
};

}  // namespace sl
