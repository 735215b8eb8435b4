// The sun's shadow map: a depth texture rendered from the light, over a square region that
// follows the camera. Sampled with hardware depth comparison (filtered, softened by the shader).
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/render/GlHeaders.h"

namespace sl {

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
  // `lightDir`. Snaps to whole texels so the shadows' edges do not crawl as the camera moves.
  void fit(const glm::vec3& center, float radius, const glm::vec3& lightDir);
  const glm::mat4& viewProjection() const { return viewProj_; }
  // The world size of one texel.
  float texelWorldSize() const { return texelWorld_; }

  // Binds the map as the framebuffer, clears it and sets its viewport.
  void begin() const;

 private:
  int size_;
  GLuint fbo_ = 0;
  GLuint texture_ = 0;
  glm::mat4 viewProj_{1.0f};
  float texelWorld_ = 0.0f;
};

}  // namespace sl
