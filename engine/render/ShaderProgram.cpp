// Shader compilation and uniforms.
#include "engine/render/ShaderProgram.h"

#include <cstdint>
#include <cstring>
#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "engine/core/Log.h"

namespace sl {
namespace {

// Programs built in this process, and whether the compiler may hold state since the last idle
// frame released it.
struct CompilerUse {
  // Counts calls to compile(), so a vertex and fragment pair adds two, and a failed compile counts
  // too.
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
  // The release waits for the first call with no new compile since the call before. If two shaders
  // are compiled, this call sees 2 against 0 and only sets held; the next sees 2 against 2 and
  // releases; later ones do nothing until built moves again.
  if (use.built != use.builtAtLastFrame) {
    use.builtAtLastFrame = use.built;
    use.held = true;
  } else if (use.held) {
    glReleaseShaderCompiler();
    use.held = false;
  }
}

// Returns the shader's GL name, which the caller must delete, or 0 once the error is logged.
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
    // GL's length includes the terminating zero. With no log it is 0, and the single zeroed byte
    // still makes text.data() a valid empty string.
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
  // Compiled even if the vertex stage failed, so one run logs the errors of both.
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
  // Deleting an attached shader only marks it; GL frees it when the program itself goes.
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
    // Zero makes uniform() hand out location -1, so later set() calls do nothing, and the
    // destructor skips the delete.
    program_ = 0;
  }
}

// Only the vertex source's pointer is kept, so the text must outlive the first get().
LazyProgram::LazyProgram(std::string name, const char* vertexSource, std::function<std::string()> fragmentSource)
    : name_(std::move(name)), vertexSource_(vertexSource), fragmentSource_(std::move(fragmentSource)) {}

ShaderProgram& LazyProgram::get() const {
  // The generated source is a temporary that lives until the constructor returns. A program that
  // failed to build is kept as well, so it isn't compiled again on each call.
  if (!program_) program_ = std::make_unique<ShaderProgram>(name_, vertexSource_, fragmentSource_().c_str());
  return *program_;
}

ShaderProgram::~ShaderProgram() {
  if (program_) glDeleteProgram(program_);
}

ShaderProgram::Uniform& ShaderProgram::uniform(const char* name) const {
  auto it = uniforms_.find(std::string_view(name));
  if (it != uniforms_.end()) return it->second;
  Uniform u;
  // A location of -1 is stored like any other, so a name the linker dropped is looked up once.
  u.location = program_ ? glGetUniformLocation(program_, name) : -1;
  return uniforms_.emplace(name, u).first->second;
}

bool ShaderProgram::Uniform::update(const void* bytes, size_t size) {
  if (location < 0) return false;
  if (known && std::memcmp(value, bytes, size) == 0) return false;
  std::memcpy(value, bytes, size);
  known = true;
  return true;
}

// This program must be the one in use: glUniform writes to the current program, while update() has
// already recorded the value as sent.
void ShaderProgram::set(const char* name, int v) const {
  Uniform& u = uniform(name);
  if (u.update(&v, sizeof v)) glUniform1i(u.location, v);
}
void ShaderProgram::set(const char* name, float v) const {
  Uniform& u = uniform(name);
  if (u.update(&v, sizeof v)) glUniform1f(u.location, v);
}
void ShaderProgram::set(const char* name, const glm::vec2& v) const {
  Uniform& u = uniform(name);
  if (u.update(glm::value_ptr(v), sizeof v)) glUniform2fv(u.location, 1, glm::value_ptr(v));
}
void ShaderProgram::set(const char* name, const glm::vec3& v) const {
  Uniform& u = uniform(name);
  if (u.update(glm::value_ptr(v), sizeof v)) glUniform3fv(u.location, 1, glm::value_ptr(v));
}
void ShaderProgram::set(const char* name, const glm::vec4& v) const {
  Uniform& u = uniform(name);
  if (u.update(glm::value_ptr(v), sizeof v)) glUniform4fv(u.location, 1, glm::value_ptr(v));
}
void ShaderProgram::set(const char* name, const glm::mat3& m) const {
  Uniform& u = uniform(name);
  if (u.update(glm::value_ptr(m), sizeof m)) glUniformMatrix3fv(u.location, 1, GL_FALSE, glm::value_ptr(m));
}
void ShaderProgram::set(const char* name, const glm::mat4& m) const {
  Uniform& u = uniform(name);
  // GLM stores matrices by column, as GL expects, hence no transpose.
  if (u.update(glm::value_ptr(m), sizeof m)) glUniformMatrix4fv(u.location, 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace sl
