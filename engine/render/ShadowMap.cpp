// Shadow map storage and fitting.
#include "engine/render/ShadowMap.h"

#include <cmath>
#include <glm/common.hpp>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/render/ShaderProgram.h"

namespace sl {

namespace {

// A depth texture of `size` texels a side and a framebuffer drawing into it; the framebuffer is
// 0 when the driver cannot draw into it.
void makeDepthTarget(int size, GLuint& texture, GLuint& fbo) {
  // 16 bits: over the light's depth range (a few hundred metres at most) a step is a few
  // millimetres, far under the shadow bias.
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindTexture(GL_TEXTURE_2D, 0);

  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    glDeleteFramebuffers(1, &fbo);
    fbo = 0;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// The region steps by this fraction of its width: a whole number of texels on any map size that
// is a multiple of it.
constexpr int kRegionSteps = 16;

}  // namespace

ShadowMap::ShadowMap(int size) : size_(size) {
  makeDepthTarget(size_, texture_, fbo_);
  if (!fbo_) {
    log::warning("render: the shadow map framebuffer is incomplete; drawing without shadows");
    return;
  }
  makeDepthTarget(size_, cacheTexture_, cacheFbo_);
  if (!cacheFbo_) {
    log::info("render: no shadow cache; every shadow is drawn each frame");
    return;
  }
  // The cache is read texel by texel when it is copied, not compared.
  glBindTexture(GL_TEXTURE_2D, cacheTexture_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_NONE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glBindTexture(GL_TEXTURE_2D, 0);
}

ShadowMap::~ShadowMap() {
  if (cacheFbo_) glDeleteFramebuffers(1, &cacheFbo_);
  if (cacheTexture_) glDeleteTextures(1, &cacheTexture_);
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (texture_) glDeleteTextures(1, &texture_);
}

void ShadowMap::fit(const glm::vec3& center, float radius, const glm::vec3& lightDir) {
  const glm::vec3 dir = glm::normalize(lightDir);
  const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  // The region steps by 2 * radius / kRegionSteps, a whole number of texels.
  const float step = 2.0f * radius / static_cast<float>(kRegionSteps);
  // Casters up to `reach` behind the region (towards the light) still throw shadows into it.
  const float reach = radius + 80.0f;
  glm::mat4 view = glm::lookAt(glm::vec3(0.0f), dir, up);
  // Snap the centre, in light space, to whole steps (each a whole number of texels).
  texelWorld_ = 2.0f * radius / static_cast<float>(size_);
  glm::vec3 c = glm::vec3(view * glm::vec4(center, 1.0f));
  c = glm::round(c / step) * step;
  const glm::mat4 proj =
      glm::ortho(c.x - radius, c.x + radius, c.y - radius, c.y + radius, -c.z - reach, -c.z + radius);
  viewProj_ = proj * view;
  depthRange_ = reach + radius;
}

void ShadowMap::begin() const {
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, size_, size_);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
}

void ShadowMap::beginCache() const {
  glBindFramebuffer(GL_FRAMEBUFFER, cacheFbo_);
  glViewport(0, 0, size_, size_);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
}

void ShadowMap::beginFromCache(const ShaderProgram& copy, GLuint vertexArray) const {
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  if (!copy.valid()) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, cacheFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
    glBlitFramebuffer(0, 0, size_, size_, 0, 0, size_, size_, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, size_, size_);
    return;
  }
  // Drawn rather than blitted: a software driver copies a blit on the calling thread, once it
  // has finished every frame it is still drawing, where a draw waits its turn among them.
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, size_, size_);
  GLint depthFunc = GL_LEQUAL;
  glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);
  const GLboolean culling = glIsEnabled(GL_CULL_FACE), offset = glIsEnabled(GL_POLYGON_OFFSET_FILL);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_ALWAYS);
  glDisable(GL_CULL_FACE);
  glDisable(GL_POLYGON_OFFSET_FILL);
  copy.use();
  copy.set("u_depth", 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, cacheTexture_);
  glBindVertexArray(vertexArray);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glDepthFunc(static_cast<GLenum>(depthFunc));
  if (culling) glEnable(GL_CULL_FACE);
  if (offset) glEnable(GL_POLYGON_OFFSET_FILL);
}

}  // namespace sl
