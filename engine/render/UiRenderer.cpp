// UI drawing: building one vertex batch per layer.
#include "engine/render/UiRenderer.h"

#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/trigonometric.hpp>
#include <string>

#include "engine/render/ShaderLibrary.h"

namespace sl {

// Turns a UI layer's commands into triangles and draws them in command order. build() empties the
// batch and refills it through addQuad() and addText(), which both end in push(); that groups
// neighbouring vertices into runs sharing a program and a texture. flush() then uploads the whole
// batch and makes one draw call for a run. Programs come from program(), which builds one when
// first asked, or from prepareNext() ahead of need.
int UiRenderer::spriteMode(std::string_view s) {
  using L = ShaderLibrary;
  if (s == "rounded") return L::Rounded;
  if (s == "circle") return L::Circle;
  if (s == "ring") return L::Ring;
  if (s == "star") return L::Star;
  if (s == "crosshair") return L::Crosshair;
  if (s == "scope") return L::Scope;
  if (s == "heart") return L::Heart;
  if (s == "bullet") return L::Bullet;
  if (s == "arrow-left") return L::ArrowLeft;
  if (s == "arrow-right") return L::ArrowRight;
  if (s == "pause") return L::Pause;
  if (s == "gradient-v") return L::GradientV;
  return L::Plain;
}

// The vertex array remembers the attribute layout and the buffer behind it, so flush() need not
// describe them again. The offsets follow Vertex, and the locations 0 to 4 must agree with the
// vertex shader.
UiRenderer::UiRenderer(std::shared_ptr<const FontAtlas> font) : font_(std::move(font)) {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  gl::floatAttribute(0, 2, stride, offsetof(Vertex, position));
  gl::floatAttribute(1, 2, stride, offsetof(Vertex, uv));
  gl::floatAttribute(2, 4, stride, offsetof(Vertex, color));
  gl::floatAttribute(3, 4, stride, offsetof(Vertex, params));
  gl::floatAttribute(4, 2, stride, offsetof(Vertex, size));
  glBindVertexArray(0);
  uploadAtlas();
}

// Asking builds: this compiles the plain program and, if that succeeds, the text program.
bool UiRenderer::valid() const { return program(ShaderLibrary::Plain).valid() && program(ShaderLibrary::Text).valid(); }

bool UiRenderer::prepareNext() {
  using L = ShaderLibrary;
  const auto made = [this](int id) {
    for (const auto& entry : programs_)
      if (entry.first == id) return true;
    return false;
  };
  // Modes are walked by number, with a jump from GradientV to Text, so the order of the enum
  // matters here. Modes that share a program are passed over once it is made. A program that
  // failed to build is stored as well, so it counts as made and is not tried again.
  for (int mode = L::Plain; mode <= L::Texture; mode = mode == L::GradientV ? L::Text : mode + 1) {
    const int id = L::uiProgram(mode);
    if (made(id)) continue;
    program(id);
    return true;
  }
  return false;
}

ShaderProgram& UiRenderer::program(int id) const {
  for (auto& [m, p] : programs_)
    if (m == id) return *p;
  // The list holds pointers so that references returned earlier stay good when it grows. The
  // temporary fragment source lives until the whole expression ends, long enough for the
  // constructor to read it.
  programs_.emplace_back(id, std::make_unique<ShaderProgram>("ui " + std::to_string(id), ShaderLibrary::uiVertex(),
                                                             ShaderLibrary::uiFragment(id).c_str()));
  return *programs_.back().second;
}

void UiRenderer::push(int mode, const Vertex* quad, GLuint texture) {
  const int program = ShaderLibrary::uiProgram(mode);
  // Just the last run is compared, since joining an earlier one would change what is painted over
  // what. Two quads of one program without a texture, then one with a texture, give runs of first
  // 0, count 12 and first 12, count 6.
  if (runs_.empty() || runs_.back().program != program || runs_.back().texture != texture)
    runs_.push_back({program, texture, vertices_.size(), 0});
  vertices_.insert(vertices_.end(), quad, quad + 6);
  runs_.back().count += 6;
}

UiRenderer::~UiRenderer() {
  if (atlasTexture_) glDeleteTextures(1, &atlasTexture_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

void UiRenderer::uploadAtlas() {
  glGenTextures(1, &atlasTexture_);
  glBindTexture(GL_TEXTURE_2D, atlasTexture_);
  // Rows hold one byte a pixel without padding. At the default alignment of 4, an atlas 510 wide
  // would be read as 512 bytes a row and come out slanted.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (font_ && font_->valid()) {
    const auto& pixels = font_->atlas();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font_->atlasWidth(), font_->atlasHeight(), 0, GL_RED, GL_UNSIGNED_BYTE,
                 pixels.data());
  } else {
    // Without a usable font a single texel stands in, so the atlas texture is still complete and
    // can be bound.
    const uint8_t empty = 0;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, &empty);
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
}

void UiRenderer::addQuad(const ui::QuadCommand& q, bool worldSpace) {
  ui::Rect r = q.rect;
  // A rect at y 10 with height 4 becomes y -14, spanning -14 to -10; the flip in drawWorld() takes
  // it back to 10 to 14.
  if (worldSpace) r.y = -(r.y + r.h);  // world canvases are y up; the batch is y down
  if (r.w <= 0.0f || r.h <= 0.0f || q.color.a <= 0.0f) return;
  const float cx = r.x + r.w * 0.5f, cy = r.y + r.h * 0.5f;
  const float a = glm::radians(q.rotationDegrees);
  // At 90 degrees c is 0 and s is 1, so the middle of the right edge lands at (cx, cy - hw), above
  // the centre.
  const float c = std::cos(a), s = std::sin(a);
  // Counter-clockwise on the screen, in a y-down space.
  const auto place = [&](float dx, float dy) { return glm::vec2(cx + dx * c + dy * s, cy - dx * s + dy * c); };
  const float hw = r.w * 0.5f, hh = r.h * 0.5f;
  const glm::vec2 p[4] = {place(-hw, -hh), place(hw, -hh), place(hw, hh), place(-hw, hh)};
  const glm::vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  GLuint texture = 0;
  if (!q.texture.empty()) {
    texture = textureLookup ? textureLookup(q.texture) : 0;
    // A named texture that cannot be found drops the quad instead of falling back to its sprite.
    if (!texture) return;
  }
  const int mode = texture ? static_cast<int>(ShaderLibrary::Texture) : spriteMode(q.sprite);
  const float fill = static_cast<float>(static_cast<int>(q.fill));
  const int order[6] = {0, 1, 2, 0, 2, 3};
  Vertex quad[6];
  for (int k = 0; k < 6; ++k) {
    const int i = order[k];
    // The mode travels in the vertices, so different sprites can share a run when they share a
    // program. The size is the unrotated one.
    quad[k] = {{p[i].x, p[i].y},
               {uv[i].x, uv[i].y},
               {q.color.r, q.color.g, q.color.b, q.color.a},
               {static_cast<float>(mode), fill, q.fillAmount, 0.0f},
               {r.w, r.h}};
  }
  push(mode, quad, texture);
  ++quads_;
}

void UiRenderer::addText(const ui::TextCommand& t, bool worldSpace) {
  if (!font_ || t.text.empty() || t.color.a <= 0.0f) return;
  // Layout works on a copy because the command is const and a world rect must be flipped first, as
  // in addQuad().
  ui::TextCommand local = t;
  if (worldSpace) local.rect.y = -(t.rect.y + t.rect.h);
  const float mode = static_cast<float>(ShaderLibrary::Text);
  const int order[6] = {0, 1, 2, 0, 2, 3};
  for (const FontAtlas::PlacedGlyph& g : font_->layout(local, !worldSpace)) {
    const glm::vec2 p[4] = {{g.rect.x, g.rect.y},
                            {g.rect.x + g.rect.w, g.rect.y},
                            {g.rect.x + g.rect.w, g.rect.y + g.rect.h},
                            {g.rect.x, g.rect.y + g.rect.h}};
    const glm::vec2 uv[4] = {g.uv0, {g.uv1.x, g.uv0.y}, g.uv1, {g.uv0.x, g.uv1.y}};
    Vertex quad[6];
    for (int k = 0; k < 6; ++k) {
      const int i = order[k];
      quad[k] = {{p[i].x, p[i].y},
                 {uv[i].x, uv[i].y},
                 {t.color.r, t.color.g, t.color.b, t.color.a},
                 {mode, 0.0f, 1.0f, 0.0f},
                 {g.rect.w, g.rect.h}};
    }
    push(ShaderLibrary::Text, quad);
    ++quads_;
  }
}

void UiRenderer::build(const ui::Layer& layer, bool worldSpace) {
  vertices_.clear();
  runs_.clear();
  for (const ui::Command& c : layer.commands) {
    if (c.kind == ui::Command::Kind::Quad)
      addQuad(c.quad, worldSpace);
    else
      addText(c.text, worldSpace);
  }
}

void UiRenderer::flush(const glm::mat4& transform) {
  if (vertices_.empty()) return;
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // Giving the buffer new storage on each flush leaves draws still pending from an earlier layer
  // with their own data.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
               GL_STREAM_DRAW);
  glEnable(GL_BLEND);
  // This blend expects colours already multiplied by alpha: half-transparent red, (0.5, 0, 0,
  // 0.5), over white gives (1, 0.5, 0.5).
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  for (const Run& run : runs_) {
    ShaderProgram& p = program(run.program);
    // A program that failed to build loses its own runs; the rest of the layer is still drawn.
    if (!p.valid()) continue;
    p.use();
    glBindTexture(GL_TEXTURE_2D, run.texture ? run.texture : atlasTexture_);
    p.set("u_transform", transform);
    p.set("u_atlas", 0);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
    ++draws_;
  }
  glBindVertexArray(0);
}

void UiRenderer::drawOverlay(const ui::Layer& layer, int width, int height) {
  build(layer, false);
  glDisable(GL_DEPTH_TEST);
  // Depth writes stay off on return, and glClear obeys that mask, so a later pass must turn them
  // on before clearing depth, as ShadowMap::begin() does.
  glDepthMask(GL_FALSE);
  // The triangles run top left, top right, bottom right, which is clockwise on the screen and a
  // back face by GL's default.
  glDisable(GL_CULL_FACE);
  // Bottom and top are swapped to put the origin at the top: with height 600, y 0 maps to 1 and y
  // 600 to -1.
  flush(glm::ortho(0.0f, static_cast<float>(width), static_cast<float>(height), 0.0f, -1.0f, 1.0f));
}

void UiRenderer::drawWorld(const ui::Layer& layer, const glm::mat4& viewProj) {
  build(layer, true);
  // Nearer scene geometry hides a world layer, but the layer writes no depth, so its own
  // overlapping quads do not block one another.
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  flush(viewProj * layer.world * glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, -1.0f, 1.0f)));
}

}  // namespace sl
