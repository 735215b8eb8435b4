// Draws the see-through effects of a camera's view: particles, line ribbons and decals, built
// as camera-facing quads on the CPU each frame. Glows and covering effects share one blend
// (premultiplied colour), so they sort back to front together; each run of quads drawn with one
// program draws in one call.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/render/GlHeaders.h"
#include "engine/render/ShaderProgram.h"

namespace sl {

class ParticleSystem;
class LineRenderer;
class Decal;

class EffectRenderer {
 public:
  // The viewer: where it is and its right, up and forward axes in the world.
  struct View {
    glm::vec3 position{0.0f};
    glm::vec3 right{1, 0, 0};
    glm::vec3 up{0, 1, 0};
    glm::vec3 forward{0, 0, -1};
  };

  EffectRenderer();
  ~EffectRenderer();
  EffectRenderer(const EffectRenderer&) = delete;
  EffectRenderer& operator=(const EffectRenderer&) = delete;

  // Whether every effect program builds (building those not yet made).
  bool valid() const;
  // Makes one program not yet made, ahead of its first use; false when none is left.
  bool prepareNext();

  void begin(const View& view);
  void addParticles(const ParticleSystem& system);
  void addLine(const LineRenderer& line);
  void addDecal(const Decal& decal);
  // Quads gathered since begin().
  int quadCount() const { return static_cast<int>(quads_.size()); }
  // Draw calls the last draw() made.
  int drawCount() const { return draws_; }

  // Draws the decals (on surfaces, no sorting), then everything else back to front.
  // `lightTint` darkens covering effects (puffs, drops) in dim scenes.
  void draw(const glm::mat4& viewProj, const glm::vec3& lightTint);

 private:
  struct Vertex {
    float position[3];
    float uv[2];
    float color[4];
    float params[2];
  };
  struct Quad {
    glm::vec3 corners[4];  // counter-clockwise, uv (0,0) (1,0) (1,1) (0,1)
    glm::vec4 color;
    float shape;
    bool glow;
    bool decal;
    float depth;
  };
  void push(const Quad& q);
  void drawSorted(const std::vector<const Quad*>& quads, const glm::mat4& viewProj, const glm::vec3& lightTint);

  // The ShaderLibrary::effectProgram that draws the quad.
  static int programOf(const Quad& q);

  static constexpr int kShapeCount = 8;
  // Indexed by effect program; the slots of shapes drawn with another's program stay unmade.
  std::vector<LazyProgram> programs_;
  GLuint vao_ = 0, vbo_ = 0;
  View view_;
  std::vector<Quad> quads_;
  std::vector<Vertex> vertices_;
  int draws_ = 0;
};

}  // namespace sl
