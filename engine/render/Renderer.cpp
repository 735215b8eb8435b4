// The frame: cameras, shadows, surfaces, effects and UI.
#include "engine/render/Renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <glm/exponential.hpp>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Decal.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/SkyMaterial.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/UiSystem.h"

namespace sl {
namespace {

using Planes = std::array<glm::vec4, 6>;

// The six planes of a view-projection's frustum, pointing inwards.
Planes frustumPlanes(const glm::mat4& m) {
  const glm::mat4 t = glm::transpose(m);
  Planes p = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
  for (glm::vec4& q : p) q /= std::max(glm::length(glm::vec3(q)), 1e-12f);
  return p;
}

bool sphereVisible(const Planes& planes, const glm::vec3& c, float r) {
  for (const glm::vec4& p : planes)
    if (glm::dot(glm::vec3(p), c) + p.w < -r) return false;
  return true;
}

// Whether a ball swept `length` along `dir` (the shadow a caster may throw) can reach into a
// frustum: not when the whole sweep lies beyond one of its planes.
bool sweepVisible(const Planes& planes, const glm::vec3& c, float r, const glm::vec3& dir, float length) {
  const glm::vec3 end = c + dir * length;
  for (const glm::vec4& p : planes) {
    const glm::vec3 n(p);
    if (glm::dot(n, c) + p.w < -r && glm::dot(n, end) + p.w < -r) return false;
  }
  return true;
}

// Display colour values to linear light, as the lit shader works in.
glm::vec3 linear(const glm::vec3& c) { return glm::pow(glm::max(c, glm::vec3(0.0f)), glm::vec3(2.2f)); }

// The shadow map size whose texel the shadow filter is sized by.
constexpr int kShadowDetailSize = 2048;

// Below this many pixels of radius on the screen (or texels in the shadow map) a mesh with a
// coarse version is drawn with that instead: its facets are then under a pixel.
constexpr float kCoarseBelowPixels = 12.0f;

// Frames a caster keeps still before its shadow joins the cache, and the fewest frames between
// redrawing the cache for casters that have newly come to rest.
constexpr uint64_t kStillFrames = 30;

// Attributes [first, first + count) of the bound vertex array advance once per instance.
void perInstance(GLuint first, GLuint count) {
  for (GLuint a = first; a < first + count; ++a) glVertexAttribDivisor(a, 1);
}
// Puts them back as every mesh's vertex array has them for the other programs: off, per vertex.
void endPerInstance(GLuint first, GLuint count) {
  for (GLuint a = first; a < first + count; ++a) {
    glVertexAttribDivisor(a, 0);
    glDisableVertexAttribArray(a);
  }
}

glm::vec3 columnScale(const glm::mat4& m) {
  return {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))};
}

}  // namespace

size_t Renderer::LookHash::operator()(const Material* m) const { return m->lookHash(); }
bool Renderer::LooksAlike::operator()(const Material* a, const Material* b) const { return a->looksLike(*b); }

namespace {
// A lit program's name in the log: its pattern's, or its family's where patterns share it.
std::string litProgramName(int pattern) {
  if (pattern == ShaderLibrary::kCamouflage) return "camouflage";
  if (pattern == ShaderLibrary::kGrained) return "grained";
  return std::string(Material::patternName(static_cast<Material::Pattern>(pattern)));
}
}  // namespace

Renderer::Renderer(Engine& engine) : Renderer(engine, Options{}) {}

Renderer::Renderer(Engine& engine, Options options)
    : engine_(engine),
      options_(options),
      font_(FontAtlas::shared()),
      shadow_("shadow", ShaderLibrary::shadowVertex(), [] { return std::string(ShaderLibrary::shadowFragment()); }),
      depthCopy_("shadow cache copy", ShaderLibrary::stretchVertex(),
                 [] { return std::string(ShaderLibrary::depthCopyFragment()); }),
      skyDay_("sky (day)", ShaderLibrary::skyVertex(), [] { return ShaderLibrary::skyFragment(false); }),
      skyNight_("sky (night)", ShaderLibrary::skyVertex(), [] { return ShaderLibrary::skyFragment(true); }),
      stretch_("stretch", ShaderLibrary::stretchVertex(), [] { return std::string(ShaderLibrary::stretchFragment()); }),
      ui_(font_) {
  if (options_.shadows && options_.shadowMapSize <= 0) options_.shadowMapSize = gl::softwareRasteriser() ? 1024 : 2048;
  // The shadow filter's taps spread over one kShadowDetailSize texel (see setFrameUniforms).
  const bool wideShadowFilter = options_.shadowMapSize >= kShadowDetailSize;
  lit_.reserve(kLitPrograms);
  // The slots of patterns that draw with another's program (see ShaderLibrary::litPattern) stay
  // unmade.
  for (int slot = 0; slot < kLitPrograms; ++slot) {
    const int pattern = slot % kPatternCount;
    const bool frame = slot >= kPatternCount;
    lit_.emplace_back(
        "lit " + litProgramName(pattern) + (frame ? " framed" : ""), ShaderLibrary::litVertex(),
        [pattern, frame, wideShadowFilter] { return ShaderLibrary::litFragment(pattern, frame, wideShadowFilter); });
  }
  glGenVertexArrays(1, &emptyVao_);
  glGenBuffers(1, &instanceVbo_);
  glGenBuffers(1, &litInstanceVbo_);
  FontAtlas::installForUi(engine_, font_);
  ui_.textureLookup = [this](std::string_view name) { return texture(name); };
}

void Renderer::makeShadowMap() {
  // Made with the first light: screens without one (the start-up screen, the menus) never pay
  // for its two depth textures.
  if (shadowMapTried_ || !options_.shadows) return;
  shadowMapTried_ = true;
  shadowMap_ = std::make_unique<ShadowMap>(options_.shadowMapSize);
  if (!shadowMap_->valid()) shadowMap_.reset();
}

GLuint Renderer::texture(std::string_view name) const {
  const auto it = textures_.find(std::string(name));
  return it != textures_.end() && it->second->valid() ? it->second->texture() : 0;
}

void Renderer::dropUnseenTextures() {
  // A picture whose camera the new scene does not have would be held for nothing (the menus'
  // weapon pictures through a level); a scene that has the camera again draws it again.
  const std::vector<Camera*>& cameras = RenderWorld::of(engine_).cameras();
  std::erase_if(textures_, [&](const auto& entry) {
    return std::none_of(cameras.begin(), cameras.end(),
                        [&](const Camera* cam) { return cam->targetTexture == entry.first; });
  });
}

void Renderer::renderTextures(const std::vector<Camera*>& cameras, const Light* sun) {
  for (Camera* cam : cameras) {
    if (cam->targetTexture.empty()) continue;
    auto& target = textures_[cam->targetTexture];
    if (target && cam->renderOnce) continue;
    const int w = std::max(1, cam->targetSize.x), h = std::max(1, cam->targetSize.y);
    if (!target || target->width() != w || target->height() != h || target->textureOnly())
      target = std::make_unique<TextureTarget>(w, h);
    if (!target->valid()) continue;
    target->bind();
    renderCamera(*cam, w, h, sun);
    target->resolve();
    // A picture drawn once is never drawn into again: only its texture stays.
    if (cam->renderOnce) target->keepTextureOnly();
    ++stats_.cameras;
  }
}

Renderer::~Renderer() {
  if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
  if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
  if (litInstanceVbo_) glDeleteBuffers(1, &litInstanceVbo_);
}

bool Renderer::valid() const {
  // The plain lit program stands for the others, which differ only in their pattern code.
  return litProgram(Material()).valid() && shadow_.get().valid() && skyDay_.get().valid() && skyNight_.get().valid() &&
         stretch_.get().valid() && effects_.valid() && canDraw();
}

bool Renderer::canDraw() const { return ui_.valid(); }

bool Renderer::prepareAhead() {
  // The surfaces first: a level draws several of them in its first frame.
  for (LazyProgram* p : {&lit_[0], &shadow_, &depthCopy_, &skyDay_, &skyNight_, &stretch_}) {
    if (p->made()) continue;
    p->get();
    return true;
  }
  // Only the patterns this scene draws with: each lit program holds a few megabytes of a
  // software driver's memory, and a level uses a handful of the patterns. A program once made
  // is kept: on that driver, deleting one and making it again later costs more memory than
  // keeping it.
  const std::bitset<kLitPrograms> wanted = sceneLitSlots();
  for (size_t slot = 0; slot < lit_.size(); ++slot) {
    if (!wanted[slot] || lit_[slot].made()) continue;
    lit_[slot].get();
    return true;
  }
  return effects_.prepareNext() || ui_.prepareNext();
}

int Renderer::litProgramsHeld() const {
  return static_cast<int>(std::count_if(lit_.begin(), lit_.end(), [](const LazyProgram& p) { return p.made(); }));
}

std::bitset<Renderer::kLitPrograms> Renderer::sceneLitSlots() const {
  std::bitset<kLitPrograms> slots;
  for (const MeshRenderer* mr : RenderWorld::of(engine_).meshRenderers())
    if (mr->material) slots.set(static_cast<size_t>(patternSlot(*mr->material)));
  return slots;
}

int Renderer::patternSlot(const Material& m) {
  const int pattern = ShaderLibrary::litPattern(std::clamp(static_cast<int>(m.pattern), 0, kPatternCount - 1));
  return pattern + (m.edgeFrame > 0.0f ? kPatternCount : 0);
}

ShaderProgram& Renderer::litProgram(const Material& m) const { return lit_[static_cast<size_t>(patternSlot(m))].get(); }

Bitmap Renderer::readPixels(int width, int height) {
  Bitmap out(width, height);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.pixels().data());
  out.flipVertically();
  return out;
}

void Renderer::render(int width, int height) {
  stats_ = {};
  if (width <= 0 || height <= 0) return;
  ++frame_;
  cacheTaken_ = false;
  // The scene before a load drew its own meshes: their GPU copies go at once rather than
  // after the keep window, so two scenes' meshes are never held together.
  const uint64_t sceneLoads = engine_.sceneLoadCount();
  const bool sceneLoaded = sceneLoads != meshesSceneLoad_;
  meshes_.beginFrame(sceneLoaded ? 0 : GpuMeshCache::kKeepFrames);
  if (sceneLoaded) dropUnseenTextures();
  meshesSceneLoad_ = sceneLoads;
  ShaderProgram::releaseCompilerWhenIdle();
  ui_.resetCount();
  GLint target = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);

  RenderWorld& world = RenderWorld::of(engine_);
  const Light* sun = world.lights().empty() ? nullptr : world.lights().front();
  if (sun) makeShadowMap();
  const std::vector<Camera*> cameras = world.camerasByDepth();
  renderTextures(cameras, sun);

  // Below full scale the views go into a smaller picture, stretched over the screen after.
  int sceneW = width, sceneH = height;
  GLuint sceneTarget = static_cast<GLuint>(target);
  if (renderScale_ < 1.0f) {
    sceneW = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * renderScale_)));
    sceneH = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * renderScale_)));
    if (!scaled_ || scaled_->width() != sceneW || scaled_->height() != sceneH)
      scaled_ = std::make_unique<TextureTarget>(sceneW, sceneH, 0);
    if (scaled_->valid()) {
      scaled_->bind();
      glGetIntegerv(GL_FRAMEBUFFER_BINDING, reinterpret_cast<GLint*>(&sceneTarget));
      stats_.renderScale = renderScale_;
    } else {
      sceneW = width, sceneH = height;
    }
  }
  // The views' picture starts black, cleared by the first camera once its shadows are drawn: a
  // software driver gives each change of framebuffer a pass of its own over the screen, and
  // fewer of them leave more of its passes free to draw the last frame while this one is sorted.
  clearPending_ = true;
  for (Camera* cam : cameras) {
    if (!cam->targetTexture.empty()) continue;
    glBindFramebuffer(GL_FRAMEBUFFER, sceneTarget);
    renderCamera(*cam, sceneW, sceneH, sun);
    ++stats_.cameras;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, sceneTarget);
  clearWhenPending(sceneW, sceneH);
  if (sceneTarget != static_cast<GLuint>(target)) {
    // Drawn as one filtered triangle over the whole target, which so needs no clearing, rather
    // than blitted: a software driver blits on the calling thread, and shades a triangle on all
    // its rasteriser threads.
    stretchScene(sceneTarget, sceneW, sceneH, static_cast<GLuint>(target), width, height);
  }

  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, width, height);
  if (auto* uiSystem = engine_.subsystem<ui::UiSystem>()) {
    std::vector<const ui::Layer*> overlays;
    for (const ui::Layer& layer : uiSystem->drawList().layers)
      if (!layer.worldSpace) overlays.push_back(&layer);
    std::stable_sort(overlays.begin(), overlays.end(),
                     [](const ui::Layer* a, const ui::Layer* b) { return a->sortOrder < b->sortOrder; });
    for (const ui::Layer* layer : overlays) ui_.drawOverlay(*layer, width, height);
  }
  stats_.uiQuads = ui_.quadCount();
  stats_.drawCalls += ui_.drawCount();
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
}

void Renderer::clearWhenPending(int width, int height) {
  if (!clearPending_) return;
  clearPending_ = false;
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, width, height);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Renderer::stretchScene(GLuint scene, int sceneW, int sceneH, GLuint target, int width, int height) {
  const ShaderProgram& stretch = stretch_.get();
  if (!stretch.valid()) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, scene);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(0, 0, sceneW, sceneH, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    return;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  glViewport(0, 0, width, height);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  stretch.use();
  stretch.set("u_picture", 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, scaled_->texture());
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glEnable(GL_DEPTH_TEST);
  currentLit_ = nullptr;
  ++stats_.drawCalls;
}

void Renderer::setRenderScale(float scale) {
  renderScale_ = std::clamp(scale, kMinRenderScale, 1.0f);
  if (renderScale_ >= 1.0f) scaled_.reset();
}

void Renderer::renderCamera(Camera& cam, int width, int height, const Light* sun) {
  const ui::Rect px = cam.pixelRect({static_cast<float>(width), static_cast<float>(height)});
  const GLint vx = static_cast<GLint>(std::lround(px.x));
  const GLint vw = static_cast<GLint>(std::lround(px.x + px.w)) - vx;
  const GLint top = static_cast<GLint>(std::lround(px.y));
  const GLint vh = static_cast<GLint>(std::lround(px.y + px.h)) - top;
  if (vw <= 0 || vh <= 0) return;
  const GLint vy = height - (top + vh);
  GLint target = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
  const auto bindView = [&] {
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    clearWhenPending(width, height);
    glViewport(vx, vy, vw, vh);
    glScissor(vx, vy, vw, vh);
    glEnable(GL_SCISSOR_TEST);
  };

  const glm::mat4 view = cam.viewMatrix();
  const glm::mat4 proj = cam.projectionMatrix(static_cast<float>(vw) / static_cast<float>(vh));
  const glm::mat4 viewProj = proj * view;
  const glm::vec3 eye = cam.object().position();
  const glm::vec3 forward = cam.object().forward();
  const ShownRect open = shownRect(cam, width, height, {vx, vy, vw, vh});
  const Planes planes = frustumPlanes(open.crop * viewProj);
  // Pixels of the view per metre across, one metre in front of the eye.
  const float pixelsPerMetre = proj[1][1] * static_cast<float>(vh) * 0.5f;
  RenderWorld& world = RenderWorld::of(engine_);
  RenderSettings& settings = RenderSettings::of(engine_);

  // Gather what this camera sees, and what throws shadows into its view.
  std::vector<DrawItem> opaque, transparent;
  Casters casters;
  const bool shadows = cam.shadows && shadowMap_ && sun && sun->castShadows && sun->shadowStrength > 0.0f;
  const bool useCache = shadows && options_.shadowCache && !cacheTaken_ && shadowMap_->cacheValid();
  if (useCache) cacheTaken_ = true;
  const uint64_t cache = useCache ? world.shadowCache() : 0;
  Planes lightPlanes{};
  glm::vec3 lightDir(0, -1, 0);
  float shadowReach = 0.0f;
  if (shadows) {
    lightDir = sun->direction();
    const float dist = std::max(1.0f, sun->shadowDistance);
    shadowMap_->fit(eye + forward * dist * 0.45f, dist * 0.55f, lightDir);
    lightPlanes = frustumPlanes(shadowMap_->viewProjection());
    shadowReach = shadowMap_->depthRange();
  }
  for (MeshRenderer* mr : world.meshRenderers()) {
    const GpuMeshCache::Entry* entry = mr->mesh && mr->material ? meshes_.get(*mr->mesh) : nullptr;
    if (!entry || !(cam.cullingMask & layers::bit(mr->object().layer()))) {
      if (cache != 0 && mr->shadow_.cachedIn == cache) casters.stale = true;
      continue;
    }
    const glm::mat4& model = mr->object().localToWorld();
    const glm::vec3 s = columnScale(model);
    const glm::vec3 centre = glm::vec3(model * glm::vec4(entry->boundsCenter, 1.0f));
    const float scale = std::max(s.x, std::max(s.y, s.z));
    const float radius = entry->boundsRadius * scale;
    // The size that decides between the mesh and its coarse version.
    const float detail = mr->mesh->detailRadius > 0.0f ? mr->mesh->detailRadius * scale : radius;
    const bool isOpaque = mr->material->blend == Material::Blend::Opaque;
    // The coarse version where the mesh is smaller than `pixels` would show its facets.
    const auto shapeFor = [&](float pixels) {
      const Mesh* coarse = mr->mesh->coarse.get();
      if (coarse && detail < kCoarseBelowPixels * pixels)
        if (const GpuMeshCache::Entry* c = meshes_.get(*coarse)) return c;
      return entry;
    };
    if (shadows) {
      const bool caster = isOpaque && mr->castShadows && sphereVisible(lightPlanes, centre, radius);
      const float texel = shadowMap_->texelWorldSize();
      // What is drawn every frame is drawn only when its shadow can fall into the view; what the
      // cache keeps does not depend on where the camera looks.
      const auto inView = [&] { return sweepVisible(planes, centre, radius, lightDir, shadowReach); };
      if (useCache)
        sortCaster(*mr, {mr, caster ? shapeFor(texel) : entry, model, 0.0f}, caster, inView, casters);
      else if (caster && inView())
        casters.moving.push_back({mr, shapeFor(texel), model, 0.0f});
    }
    if (!sphereVisible(planes, centre, radius)) {
      ++stats_.meshesCulled;
      continue;
    }
    const float depth = glm::dot(centre - eye, forward);
    // A metre at this depth covers pixelsPerMetre / depth pixels.
    const GpuMeshCache::Entry* shown = shapeFor(depth / pixelsPerMetre);
    // Opaque surfaces go nearest first so hidden pixels are rejected before shading; very large
    // ones (ground, walls) cover much of the screen behind the rest, so they go after.
    const float key = isOpaque ? depth + radius : depth;
    int group = 0;
    const Material* look = nullptr;
    if (isOpaque) {
      look = *looks_.insert(mr->material.get()).first;
      const auto [it, added] = materialOrder_.try_emplace(look, static_cast<int>(materialOrder_.size()));
      group = patternSlot(*look) * kGroupsPerPattern + std::min(it->second, kGroupsPerPattern - 1);
    }
    (isOpaque ? opaque : transparent).push_back({mr, shown, model, key, group, look});
  }
  if (shadows) renderShadows(casters, useCache);
  bindView();

  // Clear to the sky, a colour, or keep what earlier cameras drew.
  glDepthMask(GL_TRUE);
  const glm::vec4 bg = cam.backgroundColor;
  switch (cam.clearFlags) {
    case Camera::ClearFlags::Sky:  // the sky is drawn over the background colour
    case Camera::ClearFlags::SolidColor:
      // A texture keeps the background's alpha; the screen is opaque.
      glClearColor(bg.r, bg.g, bg.b, cam.targetTexture.empty() ? 1.0f : bg.a);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    case Camera::ClearFlags::DepthOnly:
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case Camera::ClearFlags::Nothing:
      break;
  }
  // The whole viewport is cleared; what follows is drawn only where the screen shows it.
  glScissor(open.x, open.y, open.w, open.h);

  // Opaque surfaces by program and material, and within those nearest first so hidden pixels
  // are rejected early: on a software driver a change of program or material between draws
  // costs more than the hidden pixels that a strict near-to-far order would spare.
  std::sort(opaque.begin(), opaque.end(), [](const DrawItem& a, const DrawItem& b) {
    return a.group != b.group ? a.group < b.group : a.depth < b.depth;
  });
  materialOrder_.clear();
  looks_.clear();
  ++pass_.id;
  pass_.eye = eye;
  pass_.viewProj = viewProj;
  pass_.sun = sun;
  pass_.shadows = shadows;
  pass_.fog = settings.fog;
  currentLit_ = nullptr;
  if (shadows) {
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowMap_->texture());
    glActiveTexture(GL_TEXTURE0);
  }
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  // See-through surfaces go farthest first.
  std::sort(transparent.begin(), transparent.end(),
            [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; });
  batchSurfaces(opaque, transparent);
  for (const Batch& b : opaqueBatches_) drawLit(*b.item, b.first, b.count);
  if (cam.clearFlags == Camera::ClearFlags::Sky && settings.sky()) drawSky(view, proj);

  // See-through surfaces, then the effects.
  if (!transparentBatches_.empty()) {
    currentLit_ = nullptr;  // the sky's program is bound now
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    for (const Batch& b : transparentBatches_) {
      // The picture's alpha stays opaque behind see-through surfaces, so screenshots and
      // compositing window systems show what the player sees.
      if (b.item->renderer->material->blend == Material::Blend::Additive)
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
      else
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      drawLit(*b.item, b.first, b.count);
    }
  }

  EffectRenderer::View ev;
  ev.position = eye;
  ev.forward = forward;
  ev.right = cam.object().right();
  ev.up = cam.object().up();
  effects_.begin(ev);
  const LayerMask mask = cam.cullingMask;
  for (const Decal* d : world.decals())
    if (mask & layers::bit(d->object().layer())) effects_.addDecal(*d);
  for (const ParticleSystem* p : world.particleSystems())
    if (mask & layers::bit(p->object().layer())) effects_.addParticles(*p);
  for (const LineRenderer* l : world.lineRenderers())
    if (mask & layers::bit(l->object().layer())) effects_.addLine(*l);
  if (effects_.quadCount() > 0) {
    const glm::vec3 tint =
        glm::min(settings.ambientSky + (sun ? sun->radiance() * 0.6f : glm::vec3(0.0f)), glm::vec3(1.0f));
    effects_.draw(viewProj, tint);
    stats_.effectQuads += effects_.quadCount();
    stats_.drawCalls += effects_.drawCount();
  }

  if (cam.drawWorldUi)
    if (auto* uiSystem = engine_.subsystem<ui::UiSystem>())
      for (const ui::Layer& layer : uiSystem->drawList().layers)
        if (layer.worldSpace) ui_.drawWorld(layer, viewProj);

  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glDisable(GL_SCISSOR_TEST);
}

Renderer::ShownRect Renderer::shownRect(const Camera& cam, int width, int height, const ShownRect& viewport) {
  ShownRect out = viewport;
  const ui::RectLayout* through = cam.shownThrough.get();
  if (!through || !through->object().activeInHierarchy()) return out;
  // The rect is in the UI's screen pixels, top-left origin; the view may be drawn smaller.
  const glm::vec2 ui = cam.screenSize();
  const ui::Rect r = through->screenRect();
  if (ui.x <= 0.0f || ui.y <= 0.0f || r.w <= 0.0f || r.h <= 0.0f) return out;
  const float kx = static_cast<float>(width) / ui.x, ky = static_cast<float>(height) / ui.y;
  const GLint x0 = std::max(viewport.x, static_cast<GLint>(std::floor(r.x * kx)));
  const GLint x1 = std::min(viewport.x + viewport.w, static_cast<GLint>(std::ceil((r.x + r.w) * kx)));
  const GLint y0 = std::max(viewport.y, height - static_cast<GLint>(std::ceil((r.y + r.h) * ky)));
  const GLint y1 = std::min(viewport.y + viewport.h, height - static_cast<GLint>(std::floor(r.y * ky)));
  if (x1 <= x0 || y1 <= y0) return out;
  out = {x0, y0, x1 - x0, y1 - y0, glm::mat4(1.0f)};
  // Maps the open rect's part of the view onto the whole of clip space, for culling against it.
  const auto ndc = [](GLint v, GLint start, GLint size) {
    return 2.0f * static_cast<float>(v - start) / static_cast<float>(size) - 1.0f;
  };
  const float l = ndc(x0, viewport.x, viewport.w), rr = ndc(x1, viewport.x, viewport.w);
  const float b = ndc(y0, viewport.y, viewport.h), t = ndc(y1, viewport.y, viewport.h);
  out.crop[0][0] = 2.0f / (rr - l);
  out.crop[1][1] = 2.0f / (t - b);
  out.crop[3][0] = -(rr + l) / (rr - l);
  out.crop[3][1] = -(t + b) / (t - b);
  return out;
}

void Renderer::drawSky(const glm::mat4& view, const glm::mat4& proj) {
  const SkyMaterial& s = *RenderSettings::of(engine_).sky();
  // The sky is drawn with the view's rotation only, so it is infinitely far away.
  glm::mat4 rotation = view;
  rotation[3] = glm::vec4(0, 0, 0, 1);
  ShaderProgram& sky = (s.moon ? skyNight_ : skyDay_).get();
  sky.use();
  sky.set("u_invViewProj", glm::inverse(proj * rotation));
  sky.set("u_cameraPos", glm::vec3(0.0f));
  sky.set("u_zenith", s.zenithColor);
  sky.set("u_horizon", s.horizonColor);
  sky.set("u_ground", s.groundColor);
  sky.set("u_horizonSharpness", s.horizonSharpness);
  sky.set("u_sunDir", glm::normalize(s.sunDirection));
  sky.set("u_sunColor", s.sunColor);
  sky.set("u_sunSize", glm::radians(s.sunSize));
  sky.set("u_sunGlow", s.sunGlow);
  sky.set("u_stars", s.stars);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  ++stats_.drawCalls;
}

void Renderer::sortCaster(MeshRenderer& mr, const DrawItem& item, bool caster, const std::function<bool()>& inView,
                          Casters& casters) const {
  MeshRenderer::ShadowRecord& rec = mr.shadow_;
  const uint64_t cache = RenderWorld::of(engine_).shadowCache();
  const bool inCache = cache != 0 && rec.cachedIn == cache;
  const uint64_t stamp = mr.object().poseStamp();
  if (rec.poseStamp != stamp || rec.mesh != mr.mesh.get() || rec.meshVersion != mr.mesh->version()) {
    rec.poseStamp = stamp;
    rec.mesh = mr.mesh.get();
    rec.meshVersion = mr.mesh->version();
    rec.stillSince = frame_;
    if (inCache) casters.stale = true;
  }
  if (!caster) {
    if (inCache) casters.stale = true;
    return;
  }
  if (inCache)
    casters.cached.push_back(item);
  else if (frame_ >= rec.stillSince + kStillFrames)
    casters.still.push_back(item);
  else if (inView())
    casters.moving.push_back(item);
}

void Renderer::renderShadows(Casters& casters, bool useCache) {
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 3.0f);
  shadow_.get().use();
  if (!useCache) {
    shadowMap_->begin();
    drawCasters(casters.moving);
  } else {
    // The cache is redrawn when the light's view steps or turns, when something in it moved or
    // left, and (now and then) for casters that have come to rest since it was drawn.
    RenderWorld& world = RenderWorld::of(engine_);
    const bool redraw = casters.stale || world.shadowCache() == 0 || cacheViewProj_ != shadowMap_->viewProjection() ||
                        (!casters.still.empty() && frame_ >= cacheDrawnAt_ + kStillFrames);
    if (redraw) {
      const uint64_t cache = world.newShadowCache();
      cacheViewProj_ = shadowMap_->viewProjection();
      cacheDrawnAt_ = frame_;
      shadowMap_->beginCache();
      for (std::vector<DrawItem>* list : {&casters.cached, &casters.still}) {
        drawCasters(*list);
        for (const DrawItem& item : *list) item.renderer->shadow_.cachedIn = cache;
      }
      stats_.shadowCacheRedrawn = true;
    } else {
      stats_.cachedShadowCasters += static_cast<int>(casters.cached.size());
    }
    shadowMap_->beginFromCache(depthCopy_.get(), emptyVao_);
    shadow_.get().use();
    if (!redraw) drawCasters(casters.still);
    drawCasters(casters.moving);
  }
  glBindVertexArray(0);
  glDisable(GL_POLYGON_OFFSET_FILL);
}

void Renderer::drawCasters(const std::vector<DrawItem>& casters) {
  if (casters.empty()) return;
  // One instanced draw per mesh: the casters' matrices go into the instance buffer grouped by
  // mesh, each group drawn at once (the depths kept do not depend on the order).
  std::vector<const DrawItem*> order;
  order.reserve(casters.size());
  for (const DrawItem& item : casters) order.push_back(&item);
  std::stable_sort(order.begin(), order.end(), [](const DrawItem* a, const DrawItem* b) { return a->mesh < b->mesh; });
  const glm::mat4& lightVp = shadowMap_->viewProjection();
  instanceMatrices_.clear();
  for (const DrawItem* item : order) instanceMatrices_.push_back(lightVp * item->model);
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceMatrices_.size() * sizeof(glm::mat4)),
               instanceMatrices_.data(), GL_STREAM_DRAW);
  constexpr GLuint kMatrixAttribute = 4;  // the shadow program's a_lightMvp, four columns
  for (size_t first = 0; first < order.size();) {
    const GpuMeshCache::Entry* mesh = order[first]->mesh;
    size_t end = first + 1;
    while (end < order.size() && order[end]->mesh == mesh) ++end;
    glBindVertexArray(mesh->vao);
    for (GLuint c = 0; c < 4; ++c)
      gl::floatAttribute(kMatrixAttribute + c, 4, sizeof(glm::mat4), first * sizeof(glm::mat4) + c * sizeof(glm::vec4));
    perInstance(kMatrixAttribute, 4);
    glDrawElementsInstanced(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(end - first));
    endPerInstance(kMatrixAttribute, 4);
    ++stats_.drawCalls;
    stats_.shadowCasters += static_cast<int>(end - first);
    first = end;
  }
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void Renderer::setFrameUniforms(ShaderProgram& p) {
  RenderSettings& s = RenderSettings::of(engine_);
  const Light* sun = pass_.sun;
  p.set("u_viewProj", pass_.viewProj);
  p.set("u_cameraPos", pass_.eye);
  p.set("u_lightDir", sun ? sun->direction() : glm::vec3(0, -1, 0));
  p.set("u_lightColor", linear(sun ? sun->radiance() : glm::vec3(0.0f)));
  p.set("u_ambientSky", linear(s.ambientSky * s.ambientIntensity));
  p.set("u_ambientGround", linear(s.ambientGround * s.ambientIntensity));
  p.set("u_fogColor", linear(s.fogColor));
  p.set("u_fogStart", s.fogStart);
  p.set("u_fogEnd", s.fogEnd);
  p.set("u_shadowEnabled", pass_.shadows ? 1 : 0);
  p.set("u_shadowStrength", pass_.shadows ? sun->shadowStrength : 0.0f);
  p.set("u_shadowMap", 1);
  if (pass_.shadows) {
    p.set("u_lightViewProj", shadowMap_->viewProjection());
    // The filter's taps and the normal offset keep the footprint of a kShadowDetailSize map's
    // texel, so a smaller map softens shadow edges only as much as its texels must.
    const float detail = static_cast<float>(std::max(shadowMap_->size(), kShadowDetailSize));
    p.set("u_shadowTexel", 1.0f / detail);
    p.set("u_shadowNormalOffset",
          shadowMap_->texelWorldSize() * 1.5f * static_cast<float>(shadowMap_->size()) / detail);
  } else {
    p.set("u_lightViewProj", glm::mat4(1.0f));
    p.set("u_shadowNormalOffset", 0.0f);
  }
}

namespace {

// What makes two surfaces drawable in one instanced draw.
struct BatchKey {
  const GpuMeshCache::Entry* mesh;
  const Material* material;
  bool receiveShadows;
  glm::vec3 rim;
  bool operator==(const BatchKey& o) const {
    return mesh == o.mesh && material == o.material && receiveShadows == o.receiveShadows && rim == o.rim;
  }
};
struct BatchKeyHash {
  size_t operator()(const BatchKey& k) const {
    size_t h = std::hash<const void*>()(k.mesh) * 31 + std::hash<const void*>()(k.material);
    return h * 31 + (k.receiveShadows ? 1 : 0) + std::hash<float>()(k.rim.x + 3.0f * k.rim.y + 7.0f * k.rim.z);
  }
};

// The lit program's per-instance attributes: a_model (four columns), a_normalMatrix (three)
// and a_objectScale, from this location on.
constexpr GLuint kInstanceAttribute = 4;
constexpr GLuint kInstanceAttributes = 8;

}  // namespace

void Renderer::batchSurfaces(const std::vector<DrawItem>& opaque, const std::vector<DrawItem>& transparent) {
  opaqueBatches_.clear();
  transparentBatches_.clear();
  std::unordered_map<BatchKey, size_t, BatchKeyHash> index;
  std::vector<size_t> batchOf(opaque.size());
  for (size_t i = 0; i < opaque.size(); ++i) {
    const DrawItem& item = opaque[i];
    const BatchKey key{item.mesh, item.look, item.renderer->receiveShadows, item.renderer->rimLight};
    const auto [it, added] = index.try_emplace(key, opaqueBatches_.size());
    if (added) opaqueBatches_.push_back({&item, 0, 0});
    ++opaqueBatches_[it->second].count;
    batchOf[i] = it->second;
  }
  size_t next = 0;
  for (Batch& b : opaqueBatches_) {
    b.first = next;
    next += b.count;
  }
  litInstances_.resize(next + transparent.size());
  std::vector<size_t> fill(opaqueBatches_.size());
  for (size_t b = 0; b < opaqueBatches_.size(); ++b) fill[b] = opaqueBatches_[b].first;
  const auto instance = [](const DrawItem& item) {
    const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(item.model)));
    return LitInstance{item.model, {normal[0], normal[1], normal[2]}, columnScale(item.model)};
  };
  for (size_t i = 0; i < opaque.size(); ++i) litInstances_[fill[batchOf[i]]++] = instance(opaque[i]);
  for (const DrawItem& item : transparent) {
    transparentBatches_.push_back({&item, next, 1});
    litInstances_[next++] = instance(item);
  }
  if (litInstances_.empty()) return;
  glBindBuffer(GL_ARRAY_BUFFER, litInstanceVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(litInstances_.size() * sizeof(LitInstance)),
               litInstances_.data(), GL_STREAM_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void Renderer::drawLit(const DrawItem& item, size_t first, size_t count) {
  const Material& m = *item.renderer->material;
  ShaderProgram& lit = litProgram(m);
  if (&lit != currentLit_) {
    lit.use();
    currentLit_ = &lit;
    const auto slot = static_cast<size_t>(patternSlot(m));
    if (litPass_[slot] != pass_.id) {
      setFrameUniforms(lit);
      litPass_[slot] = pass_.id;
    }
  }
  lit.set("u_patternWorld", m.patternInWorldSpace ? 1 : 0);
  lit.set("u_baseColor", m.baseColor);
  lit.set("u_patternScale", m.patternScale);
  lit.set("u_frame", m.edgeFrame);
  lit.set("u_emission", linear(m.emission));
  lit.set("u_specular", m.specular);
  lit.set("u_shininess", std::max(1.0f, m.shininess));
  lit.set("u_unlit", m.unlit ? 1 : 0);
  lit.set("u_doubleSided", m.doubleSided ? 1 : 0);
  lit.set("u_receiveShadows", item.renderer->receiveShadows ? 1 : 0);
  lit.set("u_rim", item.renderer->rimLight);
  lit.set("u_fogEnabled", pass_.fog && m.receivesFog ? 1 : 0);
  if (const ShaderLibrary::Camouflage* camo = ShaderLibrary::camouflage(static_cast<int>(m.pattern))) {
    lit.set("u_camo0", camo->colors[0]);
    lit.set("u_camo1", camo->colors[1]);
    lit.set("u_camo2", camo->colors[2]);
    lit.set("u_camo3", camo->colors[3]);
    lit.set("u_camoScale", camo->scale);
    lit.set("u_camoStretch", camo->stretch);
    lit.set("u_camoCells", camo->cells);
    lit.set("u_camoThresholds", camo->thresholds);
    lit.set("u_camoSoft", camo->soft ? 1 : 0);
  }
  if (const ShaderLibrary::Grain* grain = ShaderLibrary::grain(static_cast<int>(m.pattern))) {
    lit.set("u_grainBroad", grain->broad);
    lit.set("u_grainBroadScale", grain->broadScale);
    lit.set("u_grainFine", grain->fine);
    lit.set("u_grainFineScale", grain->fineScale);
    lit.set("u_grainBrushed", grain->brushed ? 1 : 0);
  }
  if (m.doubleSided) {
    glDisable(GL_CULL_FACE);
  } else {
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
  }
  glBindVertexArray(item.mesh->vao);
  glBindBuffer(GL_ARRAY_BUFFER, litInstanceVbo_);
  constexpr auto kStride = static_cast<GLsizei>(sizeof(LitInstance));
  const size_t base = first * sizeof(LitInstance);
  for (GLuint c = 0; c < 4; ++c) gl::floatAttribute(kInstanceAttribute + c, 4, kStride, base + c * sizeof(glm::vec4));
  for (GLuint c = 0; c < 3; ++c)
    gl::floatAttribute(kInstanceAttribute + 4 + c, 3, kStride, base + sizeof(glm::mat4) + c * sizeof(glm::vec3));
  gl::floatAttribute(kInstanceAttribute + 7, 3, kStride, base + sizeof(glm::mat4) + 3 * sizeof(glm::vec3));
  perInstance(kInstanceAttribute, kInstanceAttributes);
  glDrawElementsInstanced(GL_TRIANGLES, item.mesh->indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
  endPerInstance(kInstanceAttribute, kInstanceAttributes);
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  ++stats_.drawCalls;
  stats_.meshesDrawn += static_cast<int>(count);
  stats_.triangles += static_cast<int>(count) * (item.mesh->indexCount / 3);
}

}  // namespace sl
