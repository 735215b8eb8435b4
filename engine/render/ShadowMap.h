// The sun's shadow map: a depth texture rendered from the light, over a square region that
// follows the camera. Sampled with hardware depth comparison (filtered, softened by the shader).
// A second depth texture of the same size keeps the shadows of still things (the cache), so a
// frame copies it into the map and draws only what moves on top.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/render/GlHeaders.h"

namespace sl {

class ShaderProgram;

class ShadowMap {
 public:
  explicit ShadowMap(int size = 2048);
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  bool valid() const { return fbo_ != 0; }
  int size() const { return size_; }
  GLuint texture() const { return texture_; }

  // Places the light's view over a ball of `radius` around `center`, for light travelling along
  // `lightDir`. The region moves in steps of a sixteenth of its width, each a whole number of
  // texels: the shadows' edges do not crawl as the camera moves, and the cache stays valid until
  // the region steps. The ball's edge may lie up to half a step outside the region.
  void fit(const glm::vec3& center, float radius, const glm::vec3& lightDir);
  const glm::mat4& viewProjection() const { return viewProj_; }
  // The world size of one texel.
  float texelWorldSize() const { return texelWorld_; }
  // The depth the light's view spans, in metres: no shadow reaches further from its caster.
  float depthRange() const { return depthRange_; }

  // Binds the map as the framebuffer, clears it and sets its viewport.
  void begin() const;
  // The same for the cache: what is drawn now is kept until the next beginCache().
  void beginCache() const;
  // Binds the map as the framebuffer with the cache's depths copied in by `copy` (a program of
  // ShaderLibrary's depth copy, drawn from `vertexArray`), and sets its viewport.
  void beginFromCache(const ShaderProgram& copy, GLuint vertexArray) const;
  bool cacheValid() const { return cacheFbo_ != 0; }

 private:
  int size_;
  GLuint fbo_ = 0;
  GLuint texture_ = 0;
  GLuint cacheFbo_ = 0;
  GLuint cacheTexture_ = 0;
  glm::mat4 viewProj_{1.0f};
  float texelWorld_ = 0.0f;
  float depthRange_ = 0.0f;
};

}  // namespace sl
