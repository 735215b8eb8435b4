// Draws the UI's draw list: quads with procedural sprites (drawn by the shader, so they are
// sharp at any size), partial fills and rotation, and text from the distance-field font atlas.
// One draw call per layer.
#pragma once

#include <functional>
#include <glm/mat4x4.hpp>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/render/FontAtlas.h"
#include "engine/render/GlHeaders.h"
#include "engine/render/ShaderProgram.h"
#include "engine/ui/DrawList.h"

namespace sl {

class UiRenderer {
 public:
  explicit UiRenderer(std::shared_ptr<const FontAtlas> font);
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  // Whether the plain and text programs, which nearly every screen draws with, build; the
  // others are made when first drawn with.
  bool valid() const;
  // Makes one program not yet made, ahead of its first use; false when none is left.
  bool prepareNext();
  // Finds a named texture for quads that name one (0: none, and the quad is not drawn).
  std::function<GLuint(std::string_view)> textureLookup;
  // Draws an overlay layer on a screen of that size (pixels, top-left origin).
  void drawOverlay(const ui::Layer& layer, int width, int height);
  // Draws a world-space layer as seen through `viewProj`.
  void drawWorld(const ui::Layer& layer, const glm::mat4& viewProj);
  // Quads (sprites and glyphs) drawn since the last reset.
  int quadCount() const { return quads_; }
  int drawCount() const { return draws_; }
  void resetCount() { quads_ = 0, draws_ = 0; }

  // The shader's mode for a sprite name; plain for an unknown one.
  static int spriteMode(std::string_view sprite);

 private:
  struct Vertex {
    float position[2];
    float uv[2];
    float color[4];
    float params[4];
    float size[2];
  };
  void build(const ui::Layer& layer, bool worldSpace);
  struct Run {
    int program;          // a ShaderLibrary::uiProgram
    GLuint texture;       // 0: the font atlas
    size_t first, count;  // vertices
  };
  ShaderProgram& program(int id) const;                         // a ShaderLibrary::uiProgram, made on first use
  void push(int mode, const Vertex* quad, GLuint texture = 0);  // six vertices of a UiMode
  void addQuad(const ui::QuadCommand& q, bool worldSpace);
  void addText(const ui::TextCommand& t, bool worldSpace);
  void flush(const glm::mat4& transform);
  void uploadAtlas();

  std::shared_ptr<const FontAtlas> font_;
  mutable std::vector<std::pair<int, std::unique_ptr<ShaderProgram>>> programs_;
  GLuint vao_ = 0, vbo_ = 0, atlasTexture_ = 0;
  std::vector<Vertex> vertices_;
  std::vector<Run> runs_;
  int quads_ = 0;
  int draws_ = 0;
};

}  // namespace sl
