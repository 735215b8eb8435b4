// Draws an engine's scene and UI with OpenGL ES 3: every active camera in ascending depth (sky,
// sun shadows, opaque surfaces, decals, see-through surfaces and effects, world-space UI), then
// the UI's overlay layers. Needs a current GL ES 3 context for its whole life; the host makes one.
// Creating a renderer also makes the UI measure text with the renderer's font.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <glm/mat4x4.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/Bitmap.h"
#include "engine/render/EffectRenderer.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/GpuMeshCache.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/ShadowMap.h"
#include "engine/render/TextureTarget.h"
#include "engine/render/UiRenderer.h"

namespace sl {

class Engine;
class Camera;
class Light;
class MeshRenderer;
class Material;

class Renderer {
 public:
  struct Options {
    // Texels along a side of the sun's shadow map; 0 chooses by cost: 2048 on a GPU, 1024 on
    // a software rasteriser, which pays for every texel of the shadow pass.
    int shadowMapSize = 0;
    bool shadows = true;
    // Keeps the shadows of things that keep still in a cache, drawn again only when the light's
    // view steps or something in it changes; off, every caster is drawn every frame.
    bool shadowCache = true;
  };
  // What the last frame drew.
  struct Stats {
    int cameras = 0;
    int drawCalls = 0;
    int triangles = 0;
    int meshesDrawn = 0;
    int meshesCulled = 0;
    int shadowCasters = 0;        // drawn into the shadow map this frame
    int cachedShadowCasters = 0;  // whose shadows came from the cache instead
    bool shadowCacheRedrawn = false;
    int effectQuads = 0;
    int uiQuads = 0;
    float renderScale = 1.0f;
  };

  explicit Renderer(Engine& engine);
  Renderer(Engine& engine, Options options);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // False when a shader failed to build (the log says why). Builds each kind of program (the
  // plain lit one standing for the other patterns), which a start does not need: see canDraw().
  bool valid() const;
  // False when the programs every frame draws with (the UI's) failed to build. The others are
  // made when first drawn with, or ahead of that by prepareAhead().
  bool canDraw() const;
  // Makes one program that no frame has needed yet, so that the first frame to need it does
  // not pay for it; a host calls it on frames with time to spare. Of the patterned lit
  // programs, only those the scene's renderers use are made ahead. False when none is left.
  bool prepareAhead();
  // The patterned lit programs made so far: those drawn with, and those made ahead for a scene.
  int litProgramsHeld() const;
  // Draws a frame into the framebuffer bound now, which is width × height pixels.
  void render(int width, int height);
  // The share of the screen's width and height the 3-D views are drawn at, stretched over the
  // screen afterwards (the UI stays sharp at full size): below 1, a frame that runs long on a
  // slow renderer shades fewer pixels. Kept within [kMinRenderScale, 1].
  static constexpr float kMinRenderScale = 0.5f;
  void setRenderScale(float scale);
  float renderScale() const { return renderScale_; }
  // Reads the bound framebuffer back, top row first.
  static Bitmap readPixels(int width, int height);
  const Stats& stats() const { return stats_; }
  const FontAtlas& font() const { return *font_; }
  // The texture a camera drew under that name, or 0 before one has.
  GLuint texture(std::string_view name) const;

 private:
  struct DrawItem {
    const MeshRenderer* renderer;
    const GpuMeshCache::Entry* mesh;
    glm::mat4 model;
    float depth;
    // Opaque surfaces: the order of their program and material, first seen first.
    int group = 0;
    // Opaque surfaces: the first material of this pass that looks like the renderer's own, so
    // surfaces with copies of one material batch and group together.
    const Material* look = nullptr;
  };
  // What throws a shadow into a camera's view: what the cache holds, what has kept still long
  // enough to join it, and what moves.
  struct Casters {
    std::vector<DrawItem> cached, still, moving;
    bool stale = false;  // something in the cache moved, changed or stopped casting
  };
  void makeShadowMap();
  void renderCamera(Camera& camera, int width, int height, const Light* sun);
  // Clears the bound framebuffer (width × height) to black, once a frame, if the frame's views
  // have not had their picture cleared yet.
  void clearWhenPending(int width, int height);
  // After a scene load: drops the pictures no camera of the scene draws.
  void dropUnseenTextures();
  // The cameras that draw into named textures, before the screen's.
  void renderTextures(const std::vector<Camera*>& cameras, const Light* sun);
  void drawSky(const glm::mat4& view, const glm::mat4& proj);
  // The smaller picture of the 3-D views (in `scene`) stretched over the whole target.
  void stretchScene(GLuint scene, int sceneW, int sceneH, GLuint target, int width, int height);
  // Sorts a mesh renderer into `casters` and keeps its shadow record; `caster` says whether it
  // throws a shadow into the shadow map, `inView` whether that shadow can fall into the view.
  void sortCaster(MeshRenderer& mr, const DrawItem& item, bool caster, const std::function<bool()>& inView,
                  Casters& casters) const;
  void renderShadows(Casters& casters, bool useCache);
  void drawCasters(const std::vector<DrawItem>& casters);
  // The lit program for a material's pattern (and whether it draws an edge frame), made on first
  // use; its per-view uniforms are set once per camera pass.
  ShaderProgram& litProgram(const Material& material) const;
  void setFrameUniforms(ShaderProgram& program);
  // Draws `count` items that share their mesh, material and renderer settings, whose instance
  // data start at `first` in the lit instance buffer.
  void drawLit(const DrawItem& item, size_t first, size_t count);
  // One instance of the lit program: the model matrix, the normal matrix and the model's scale
  // along its axes (object-space patterns keep their size on scaled meshes).
  struct LitInstance {
    glm::mat4 model;
    glm::vec3 normal[3];
    glm::vec3 scale;
  };
  static_assert(sizeof(LitInstance) == sizeof(float) * 28, "the lit program reads its instances packed");
  // Puts the opaque items (sorted) into batches of the same mesh, material and renderer
  // settings, each batch where its first member was in the order and its members in their order,
  // and the see-through ones into a batch each; then uploads the instances of them all.
  void batchSurfaces(const std::vector<DrawItem>& opaque, const std::vector<DrawItem>& transparent);
  struct Batch {
    const DrawItem* item;  // the first of its members
    size_t first, count;   // its instances in litInstances_
  };
  std::vector<Batch> opaqueBatches_, transparentBatches_;

  Engine& engine_;
  Options options_;
  std::shared_ptr<const FontAtlas> font_;
  static constexpr int kPatternCount = 12;
  // The lit program a material is drawn with: its pattern's (or the one it shares, see
  // ShaderLibrary::litPattern), with or without an edge frame.
  static int patternSlot(const Material& material);
  static constexpr int kLitPrograms = 2 * kPatternCount;
  // Materials told apart per program when opaque surfaces are grouped; more share the last group.
  static constexpr int kGroupsPerPattern = 1024;
  bool clearPending_ = false;                               // the views' picture is still to be cleared this frame
  std::unordered_map<const Material*, int> materialOrder_;  // this pass's, in the order first seen
  struct LookHash {
    size_t operator()(const Material* m) const;
  };
  struct LooksAlike {
    bool operator()(const Material* a, const Material* b) const;
  };
  std::unordered_set<const Material*, LookHash, LooksAlike> looks_;  // this pass's opaque materials, one of each look
  std::vector<LazyProgram> lit_;                                     // one per slot
  std::array<uint64_t, kLitPrograms> litPass_{};                     // the camera pass each one's uniforms are for
  // A camera's pixels that the screen shows (GL's bottom-left origin), and the clip-space
  // transform that fits the frustum to them.
  struct ShownRect {
    GLint x, y, w, h;
    glm::mat4 crop{1.0f};
  };
  static ShownRect shownRect(const Camera& cam, int width, int height, const ShownRect& viewport);
  // The slots the scene's enabled renderers draw with.
  std::bitset<kLitPrograms> sceneLitSlots() const;
  ShaderProgram* currentLit_ = nullptr;
  LazyProgram shadow_;
  LazyProgram depthCopy_;  // the shadow cache into the map
  LazyProgram skyDay_;
  LazyProgram skyNight_;
  LazyProgram stretch_;  // the 3-D views' smaller picture over the screen
  GLuint emptyVao_ = 0;
  GLuint instanceVbo_ = 0;  // the shadow casters' matrices
  std::vector<glm::mat4> instanceMatrices_;
  GLuint litInstanceVbo_ = 0;  // the lit surfaces' instances, one camera pass's at a time
  std::vector<LitInstance> litInstances_;
  GpuMeshCache meshes_;
  uint64_t meshesSceneLoad_ = 0;          // the engine's scene load the mesh cache has seen
  std::unique_ptr<ShadowMap> shadowMap_;  // made when a scene first has a light
  bool shadowMapTried_ = false;
  EffectRenderer effects_;
  UiRenderer ui_;
  // The named textures cameras drew into; kept across scenes while a scene has their camera.
  std::unordered_map<std::string, std::unique_ptr<TextureTarget>> textures_;
  // The 3-D views at the render scale, when it is below 1.
  float renderScale_ = 1.0f;
  std::unique_ptr<TextureTarget> scaled_;
  Stats stats_;
  uint64_t frame_ = 0;
  // The shadow cache: the light's view it was drawn for, the frame it was drawn in, and whether
  // this frame's first camera with shadows has used it (later ones draw every caster).
  glm::mat4 cacheViewProj_{0.0f};
  uint64_t cacheDrawnAt_ = 0;
  bool cacheTaken_ = false;

  // What the current camera pass draws with.
  struct PassState {
    uint64_t id = 0;
    glm::vec3 eye{0.0f};
    glm::mat4 viewProj{1.0f};
    const Light* sun = nullptr;
    bool shadows = false;
    bool fog = false;
  } pass_;
};

}  // namespace sl
