// A compiled and linked GLSL ES program with its uniform locations looked up once, and a
// program made only when first asked for. A program remembers the value it last gave each
// uniform and does not pass the driver a value it already holds: a frame sets many uniforms to
// what they were, and a software driver pays for every call.
#pragma once

#include <cstddef>
#include <functional>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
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

  // Setting a uniform the program does not have does nothing.
  void set(const char* name, int v) const;
  void set(const char* name, float v) const;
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
  struct Uniform {
    GLint location = -1;
    bool known = false;  // whether `value` holds what the program has
    alignas(float) unsigned char value[sizeof(float) * 16] = {};
    // True when `bytes` differ from the value held, which they then become.
    bool update(const void* bytes, size_t size);
  };
  Uniform& uniform(const char* name) const;
  mutable std::unordered_map<std::string, Uniform, NameHash, std::equal_to<>> uniforms_;
};

// A program compiled and linked the first time get() is called: a start pays only for the
// programs its first frames draw with, and the rest can be made ahead on quiet frames.
class LazyProgram {
 public:
  // `fragmentSource` is called once, when the program is made.
  LazyProgram(std::string name, const char* vertexSource, std::function<std::string()> fragmentSource);

  ShaderProgram& get() const;
  bool made() const { return program_ != nullptr; }

 private:
  std::string name_;
  const char* vertexSource_;
  std::function<std::string()> fragmentSource_;
  mutable std::unique_ptr<ShaderProgram> program_;
};

}  // namespace sl
