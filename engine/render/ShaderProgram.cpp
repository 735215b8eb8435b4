// Shader compilation and uniforms.
#include "engine/render/ShaderProgram.h"

#include <cstdint>
#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "engine/core/Log.h"

namespace sl {
namespace {

// Programs built in this process, and whether the compiler may hold state since the last idle
// frame released it.
struct CompilerUse {
  uint64_t built = 0;
  uint64_t builtAtLastFrame = 0;
  bool held = false;
};

CompilerUse& compilerUse() {
  static CompilerUse use;
  return use;
}

}  // namespace

void ShaderProgram::releaseCompilerWhenIdle() {
  CompilerUse& use = compilerUse();
  if (use.built != use.builtAtLastFrame) {
    use.builtAtLastFrame = use.built;
    use.held = true;
  } else if (use.held) {
    glReleaseShaderCompiler();
    use.held = false;
  }
}

GLuint ShaderProgram::compile(const std::string& name, GLenum type, const char* source) {
  ++compilerUse().built;
  const GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    std::vector<char> text(static_cast<size_t>(len > 1 ? len : 1));
    glGetShaderInfoLog(s, len, nullptr, text.data());
    log::error("shader ", name, (type == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)"), ": ", text.data());
    glDeleteShader(s);
    return 0;
  }
  return s;
}

ShaderProgram::ShaderProgram(std::string name, const char* vertexSource, const char* fragmentSource)
    : name_(std::move(name)) {
  const GLuint vs = compile(name_, GL_VERTEX_SHADER, vertexSource);
  const GLuint fs = compile(name_, GL_FRAGMENT_SHADER, fragmentSource);
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glLinkProgram(program_);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetProgramiv(program_, GL_INFO_LOG_LENGTH, &len);
    std::vector<char> text(static_cast<size_t>(len > 1 ? len : 1));
    glGetProgramInfoLog(program_, len, nullptr, text.data());
    log::error("shader ", name_, " (link): ", text.data());
    glDeleteProgram(program_);
    program_ = 0;
  }
}

ShaderProgram::~ShaderProgram() {
  if (program_) glDeleteProgram(program_);
}

GLint ShaderProgram::location(const char* name) const {
  auto it = locations_.find(std::string_view(name));
  if (it != locations_.end()) return it->second;
  const GLint loc = program_ ? glGetUniformLocation(program_, name) : -1;
  locations_.emplace(name, loc);
  return loc;
}

void ShaderProgram::set(const char* name, const glm::vec2& v) const {
  glUniform2fv(location(name), 1, glm::value_ptr(v));
}
void ShaderProgram::set(const char* name, const glm::vec3& v) const {
  glUniform3fv(location(name), 1, glm::value_ptr(v));
}
void ShaderProgram::set(const char* name, const glm::vec4& v) const {
  glUniform4fv(location(name), 1, glm::value_ptr(v));
}
void ShaderProgram::set(const char* name, const glm::mat3& m) const {
  glUniformMatrix3fv(location(name), 1, GL_FALSE, glm::value_ptr(m));
}
void ShaderProgram::set(const char* name, const glm::mat4& m) const {
  glUniformMatrix4fv(location(name), 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace sl
