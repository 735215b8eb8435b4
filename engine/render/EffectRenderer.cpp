// Effect quads: particles, lines and decals.
#include "engine/render/EffectRenderer.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>
#include <string>

#include "engine/core/Object.h"
#include "engine/render/Decal.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShaderLibrary.h"

namespace sl {

// Gathers see-through quads on the CPU for one view, then uploads and draws them with a program
// per kind of shape. A frame starts with begin(), which empties the list and sets the view that
// the add calls use to turn quads and measure their depth, and ends with draw(). Programs are
// built on first use or one at a time ahead of it. The GL context must be current from
// construction to destruction.
EffectRenderer::EffectRenderer() {
  programs_.reserve(kShapeCount);
  // The shape is captured by value, so each program keeps its own number after the loop moves on.
  for (int shape = 0; shape < kShapeCount; ++shape)
    programs_.emplace_back("effect " + std::to_string(shape), ShaderLibrary::effectVertex(),
                           [shape] { return ShaderLibrary::effectFragment(shape); });
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  // Attribute pointers remember the buffer bound when they are set, so this bind must come before
  // them.
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  gl::floatAttribute(0, 3, stride, offsetof(Vertex, position));
  gl::floatAttribute(1, 2, stride, offsetof(Vertex, uv));
  gl::floatAttribute(2, 4, stride, offsetof(Vertex, color));
  gl::floatAttribute(3, 2, stride, offsetof(Vertex, params));
  glBindVertexArray(0);
}

bool EffectRenderer::valid() const {
  // Shapes drawn with another's program are skipped before get(), which would build a slot that
  // stays unused.
  for (int shape = 0; shape < kShapeCount; ++shape)
    if (ShaderLibrary::effectProgram(shape) == shape && !programs_[static_cast<size_t>(shape)].get().valid())
      return false;
  return true;
}

bool EffectRenderer::prepareNext() {
  for (int shape = 0; shape < kShapeCount; ++shape) {
    const LazyProgram& p = programs_[static_cast<size_t>(shape)];
    if (ShaderLibrary::effectProgram(shape) != shape || p.made()) continue;
    p.get();
    // Stops after one build, so a caller can spread the work over several frames by calling until
    // it gets false.
    return true;
  }
  return false;
}

int EffectRenderer::programOf(const Quad& q) {
  // The shape is a float because it also travels to the shader as a vertex attribute; the clamp
  // keeps it a valid shape number.
  return ShaderLibrary::effectProgram(std::clamp(static_cast<int>(q.shape), 0, kShapeCount - 1));
}

EffectRenderer::~EffectRenderer() {
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

void EffectRenderer::begin(const View& view) {
  view_ = view;
  quads_.clear();
}

void EffectRenderer::push(const Quad& q) { quads_.push_back(q); }

void EffectRenderer::addParticles(const ParticleSystem& ps) {
  using S = ParticleSettings::Sprite;
  const ParticleSettings& st = ps.settings;
  float shape = ShaderLibrary::SoftDisc;
  if (st.sprite == S::Puff) shape = ShaderLibrary::Puff;
  if (st.sprite == S::Flash) shape = ShaderLibrary::Flash;
  if (st.sprite == S::Streak) shape = ShaderLibrary::Streak;
  const bool glow = st.blend == ParticleSettings::Blend::Additive;
  for (const ParticleSystem::Particle& p : ps.particles()) {
    const glm::vec3 c = ps.worldPosition(p);
    const float size = ps.currentSize(p);
    glm::vec4 color = ps.currentColor(p);
    if (size <= 0.0f || color.a <= 0.0f) continue;
    Quad q;
    q.shape = shape;
    q.glow = glow;
    q.decal = false;
    // Depth is measured along the forward axis, not as straight distance; negative means behind
    // the viewer.
    q.depth = glm::dot(c - view_.position, view_.forward);
    if (q.depth < 0.0f) continue;
    glm::vec3 ax, ay;
    if (st.sprite == S::Streak) {
      // Stretched along the motion as seen on the screen.
      const glm::vec3 v = ps.worldVelocity(p);
      // Taking out the forward part leaves the motion across the view. A particle flying straight
      // at or away from the viewer has none, so it lies along the right axis.
      glm::vec3 along = v - view_.forward * glm::dot(v, view_.forward);
      const float len = glm::length(along);
      along = len > 1e-5f ? along / len : view_.right;
      const glm::vec3 across = glm::normalize(glm::cross(view_.forward, along));
      // Size 0.1, speed 10 and stretch 0.02 give a streak 0.1 + 0.2 = 0.3 long, so a half axis of
      // 0.15.
      ax = along * (size + glm::length(v) * st.stretch) * 0.5f;
      ay = across * size * 0.5f;
    } else {
      const float a = glm::radians(p.rotation);
      const float cs = std::cos(a), sn = std::sin(a);
      // Turns the view's axes by the particle's rotation: at 90 degrees ax points along up and ay
      // along minus right.
      ax = (view_.right * cs + view_.up * sn) * size * 0.5f;
      ay = (-view_.right * sn + view_.up * cs) * size * 0.5f;
    }
    q.corners[0] = c - ax - ay;
    q.corners[1] = c + ax - ay;
    q.corners[2] = c + ax + ay;
    q.corners[3] = c - ax + ay;
    // Puffs vary their shape by the alpha channel's noise seed; keep alpha in range.
    color.a = std::clamp(color.a, 0.0f, 1.0f);
    q.color = color;
    push(q);
  }
}

void EffectRenderer::addLine(const LineRenderer& line) {
  const std::vector<glm::vec3> pts = line.worldPositions();
  if (pts.size() < 2) return;
  const size_t n = pts.size();
  // Total length, for blending width and colour along the line.
  std::vector<float> along(n, 0.0f);
  for (size_t i = 1; i < n; ++i) along[i] = along[i - 1] + glm::length(pts[i] - pts[i - 1]);
  // The floor avoids dividing by zero when all points coincide.
  const float total = std::max(along.back(), 1e-6f);
  const auto sideAt = [&](size_t i) {
    // An inner point takes its direction from both neighbours, so the two segments meeting there
    // share one side vector and their edges join without a gap. The end points use their single
    // segment.
    const glm::vec3 t = pts[std::min(i + 1, n - 1)] - pts[i > 0 ? i - 1 : 0];
    const glm::vec3 toEye = view_.position - pts[i];
    glm::vec3 s = glm::cross(t, toEye);
    const float len = glm::length(s);
    // A line pointing straight at the eye has no sideways direction, so the view's up axis stands
    // in.
    return len > 1e-8f ? s / len : view_.up;
  };
  for (size_t i = 0; i + 1 < n; ++i) {
    // Fractions go by length, not by point number: segments of 1 and 3 units put the middle point
    // at 0.25.
    const float f0 = along[i] / total, f1 = along[i + 1] / total;
    const float w0 = glm::mix(line.startWidth, line.endWidth, f0) * 0.5f;
    const float w1 = glm::mix(line.startWidth, line.endWidth, f1) * 0.5f;
    const glm::vec3 s0 = sideAt(i) * w0, s1 = sideAt(i + 1) * w1;
    Quad q;
    q.corners[0] = pts[i] - s0;
    q.corners[1] = pts[i + 1] - s1;
    q.corners[2] = pts[i + 1] + s1;
    q.corners[3] = pts[i] + s0;
    // One colour per quad is enough for short segments; use the segment's middle.
    q.color = glm::mix(line.startColor, line.endColor, (f0 + f1) * 0.5f);
    q.shape = ShaderLibrary::Ribbon;
    q.glow = line.additive;
    q.decal = false;
    q.depth = glm::dot((pts[i] + pts[i + 1]) * 0.5f - view_.position, view_.forward);
    push(q);
  }
}

void EffectRenderer::addDecal(const Decal& d) {
  const Object& o = d.object();
  const glm::quat r = o.rotation();
  const glm::vec3 c = o.position();
  const glm::vec3 ax = r * glm::vec3(1, 0, 0) * d.size * 0.5f;
  // Local -Z, not +Z, makes the corners run counter-clockwise seen from the object's up axis.
  const glm::vec3 az = r * glm::vec3(0, 0, -1) * d.size * 0.5f;
  Quad q;
  q.corners[0] = c - ax - az;
  q.corners[1] = c + ax - az;
  q.corners[2] = c + ax + az;
  q.corners[3] = c - ax + az;
  q.color = d.color;
  q.shape = d.kind == Decal::Kind::BulletHole ? ShaderLibrary::BulletHole
            : d.kind == Decal::Kind::Scorch   ? ShaderLibrary::Scorch
                                              : ShaderLibrary::Splat;
  q.glow = false;
  q.decal = true;
  q.depth = glm::dot(c - view_.position, view_.forward);
  push(q);
}

void EffectRenderer::drawSorted(const std::vector<const Quad*>& quads, const glm::mat4& viewProj,
                                const glm::vec3& lightTint) {
  vertices_.clear();
  const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  // Two triangles share the diagonal from corner 0 to corner 2. Each quad takes six vertices, so
  // quad k starts at vertex 6 * k, which the draw calls below depend on.
  const int order[6] = {0, 1, 2, 0, 2, 3};
  for (const Quad* q : quads)
    for (int i : order) {
      const glm::vec3& p = q->corners[i];
      vertices_.push_back({{p.x, p.y, p.z},
                           {uv[i][0], uv[i][1]},
                           {q->color.r, q->color.g, q->color.b, q->color.a},
                           {q->shape, q->glow ? 1.0f : 0.0f}});
    }
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // The whole list goes up in one upload. Decals and the rest reuse this buffer in turn; GL keeps
  // the earlier draw's data intact when the store is replaced.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
               GL_STREAM_DRAW);
  // Runs of one program keep the back-to-front order and change program only between runs.
  size_t first = 0;
  // Programs 0, 0, 2, 0 make three calls, as merging the last quad into the first run would break
  // the order.
  while (first < quads.size()) {
    const int program = programOf(*quads[first]);
    size_t end = first + 1;
    while (end < quads.size() && programOf(*quads[end]) == program) ++end;
    ShaderProgram& p = programs_[static_cast<size_t>(program)].get();
    // A program that did not build loses only its own runs; the others still draw.
    if (!p.valid()) {
      first = end;
      continue;
    }
    p.use();
    p.set("u_viewProj", viewProj);
    p.set("u_lightTint", lightTint);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(first * 6), static_cast<GLsizei>((end - first) * 6));
    ++draws_;
    first = end;
  }
}

void EffectRenderer::draw(const glm::mat4& viewProj, const glm::vec3& lightTint) {
  draws_ = 0;
  if (quads_.empty()) return;
  std::vector<const Quad*> decals, rest;
  // The pointers lead into quads_, so nothing may be pushed until drawing is done.
  for (const Quad& q : quads_) (q.decal ? decals : rest).push_back(&q);
  // Farthest first, since blending needs what lies behind to be drawn already. The stable sort
  // keeps equal depths in the order they were added, so they do not swap between frames.
  std::stable_sort(rest.begin(), rest.end(), [](const Quad* a, const Quad* b) { return a->depth > b->depth; });
  // Grouping by program keeps the number of runs low, and decals of one program stay in the order
  // they were added.
  std::stable_sort(decals.begin(), decals.end(),
                   [](const Quad* a, const Quad* b) { return programOf(*a) < programOf(*b); });

  glBindVertexArray(vao_);
  glEnable(GL_BLEND);
  // With premultiplied colour, an output alpha of 0 adds light to the picture and an alpha of 1
  // covers it, so one blend serves both kinds.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_DEPTH_TEST);
  // Solid surfaces still hide effects, but effects do not hide one another. The mask is still off
  // on return, so code that writes or clears depth afterwards must turn it on.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  if (!decals.empty()) {
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Negative offsets pull decals towards the viewer in depth, so they win the test against the
    // surface they lie on.
    glPolygonOffset(-1.0f, -4.0f);
    drawSorted(decals, viewProj, lightTint);
    glDisable(GL_POLYGON_OFFSET_FILL);
  }
  const int decalDraws = draws_;
  if (!rest.empty()) drawSorted(rest, viewProj, lightTint);
  draws_ += decalDraws;
  glBindVertexArray(0);
}

}  // namespace sl
