// Pictures drawn offscreen: clearing and the sky, surfaces where the camera puts them, edge
// frames, shadows, the cache of still things' shadows, see-through surfaces, several cameras,
// effects, coarse meshes far off, a lower render scale, a camera shown through a rect, the lit
// programs made ahead for a scene, the programs patterns share, and the scene settings' reset.
#define GLM_ENABLE_EXPERIMENTAL
#include <cmath>
#include <glm/gtx/string_cast.hpp>
#include <vector>

#include "RenderFixture.h"
#include "engine/core/Log.h"
#include "engine/render/Decal.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/SkyMaterial.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectLayout.h"

namespace sl {
namespace {

using RendererTest = RenderFixture;

glm::vec4 red{0.9f, 0.1f, 0.1f, 1.0f};

TEST_F(RendererTest, WithoutCamerasTheFrameIsBlack) {
  const Bitmap b = draw();
  EXPECT_TRUE(near(b.colorAt(kWidth / 2, kHeight / 2), {0, 0, 0, 1}));
  EXPECT_EQ(renderer->stats().cameras, 0);
}

TEST_F(RendererTest, UnlitBoxAheadFillsTheCentreInItsColourAndTheSkyIsAboveAndBluish) {
  addCamera({0, 1, 5}, {0, 1, 0});
  addBox({0, 1, 0}, glm::vec3(1.0f), Material::unlitColor(red));
  RenderSettings::of(engine).fog = false;
  const Bitmap b = draw();
  EXPECT_TRUE(near(b.colorAt(kWidth / 2, kHeight / 2), red)) << glm::to_string(b.colorAt(kWidth / 2, kHeight / 2));
  const glm::vec4 sky = b.colorAt(kWidth / 2, 4);
  EXPECT_GT(sky.b, sky.r + 0.1f) << "the clear-day sky is blue";
  // The box spans 1 m at 5 m: its edge lies where the camera projects it.
  Camera* cam = RenderWorld::of(engine).cameras().front();
  const glm::vec3 edge = cam->worldToScreenPoint({0.5f, 1.0f, 0.5f});
  EXPECT_TRUE(near(b.colorAt(static_cast<int>(edge.x) - 2, kHeight / 2), red));
  EXPECT_FALSE(near(b.colorAt(static_cast<int>(edge.x) + 3, kHeight / 2), red));
}

TEST_F(RendererTest, ClearFlagsPickSkyOrBackgroundColour) {
  Camera* cam = addCamera({0, 1, 5}, {0, 1, 0});
  cam->clearFlags = Camera::ClearFlags::SolidColor;
  cam->backgroundColor = {0.2f, 0.8f, 0.3f, 1.0f};
  EXPECT_TRUE(near(draw().colorAt(10, 10), cam->backgroundColor));
  cam->clearFlags = Camera::ClearFlags::Sky;
  RenderSettings::of(engine).setSky(nullptr);
  EXPECT_TRUE(near(draw().colorAt(10, 10), cam->backgroundColor)) << "no sky: the background colour";
}

TEST_F(RendererTest, TheThreeSkiesDiffer) {
  addCamera({0, 1, 0}, {0, 1.2f, -5});
  glm::vec4 seen[3];
  const std::shared_ptr<const SkyMaterial> skies[3] = {SkyMaterial::clearDay(), SkyMaterial::sunset(),
                                                       SkyMaterial::night()};
  for (int i = 0; i < 3; ++i) {
    RenderSettings::of(engine).setSky(skies[i]);
    seen[i] = draw().colorAt(kWidth / 2, kHeight / 3);
  }
  EXPECT_GT(seen[0].b, seen[0].r) << "day: blue";
  EXPECT_GT(seen[1].r, seen[1].b) << "sunset: warm";
  EXPECT_LT(seen[2].r + seen[2].g + seen[2].b, 0.6f) << "night: dark";
}

// A box hovering over a grey ground under a sun straight above, and on the screen the ground
// under the box (seen past its edge) and well beside it.
class ShadowTest : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    if (IsSkipped()) return;
    addCamera({0, 6, 6}, {0, 0, 0});
    RenderSettings::of(engine).fog = false;
    Object* sun = engine.createObject("Sun");
    sun->lookAt({0, -1, 0.0001f});  // straight down
    light = sun->addComponent<Light>();
    light->followSky = false;
    Object* ground = engine.createObject("Ground");
    ground->setLocalScale({20, 1, 20});
    ground->addComponent<MeshRenderer>(Mesh::unitPlane(), Material::standard({0.8f, 0.8f, 0.8f, 1.0f}));
    addBox({0, 1.5f, 0}, {1.0f, 0.2f, 1.0f}, Material::standard({0.3f, 0.3f, 0.8f, 1.0f}));
    Camera* cam = RenderWorld::of(engine).cameras().front();
    under = glm::ivec2(cam->worldToScreenPoint({0.0f, 0.0f, 0.45f}));
    beside = glm::ivec2(cam->worldToScreenPoint({2.5f, 0.0f, 0.45f}));
  }

  Light* light = nullptr;
  glm::ivec2 under{0}, beside{0};
};

TEST_F(ShadowTest, ASunLitBoxCastsAShadowOnTheGround) {
  Bitmap lit = draw();
  const glm::vec4 shade = lit.colorAt(under.x, under.y);
  const glm::vec4 open = lit.colorAt(beside.x, beside.y);
  EXPECT_LT(shade.r, open.r * 0.7f) << "shadow " << glm::to_string(shade) << " vs " << glm::to_string(open);

  light->castShadows = false;
  const glm::vec4 noShadow = draw().colorAt(under.x, under.y);
  EXPECT_TRUE(near(noShadow, open, 0.03f));
}

// A map as fine as the shadow filter's footprint takes several taps across it, a coarser one a
// single filtered tap: the shadow looks the same either way.
TEST_F(ShadowTest, AFineAndACoarseShadowMapShadeAlike) {
  std::vector<Bitmap> pictures;
  for (const int size : {1024, 2048}) {
    log::Capture log;
    renderer = std::make_unique<Renderer>(engine, Renderer::Options{.shadowMapSize = size});
    pictures.push_back(draw());
    EXPECT_EQ(log.count(log::Level::Error), 0) << size;
    const Bitmap& b = pictures.back();
    EXPECT_LT(b.colorAt(under.x, under.y).r, b.colorAt(beside.x, beside.y).r * 0.7f) << size;
  }
  // Close to the shadow's edge, where the two filters differ most.
  EXPECT_TRUE(near(pictures[0].colorAt(under.x, under.y), pictures[1].colorAt(under.x, under.y)))
      << glm::to_string(pictures[0].colorAt(under.x, under.y)) << " vs "
      << glm::to_string(pictures[1].colorAt(under.x, under.y));
  double difference = 0.0;
  for (size_t i = 0; i < pictures[0].pixels().size(); ++i)
    difference += std::abs(pictures[0].pixels()[i] - pictures[1].pixels()[i]);
  EXPECT_LT(difference / static_cast<double>(pictures[0].pixels().size()), 1.0) << "mean difference, of 255";
}

// Still boxes' shadows come from the cache while a moving one's are drawn each frame; whatever
// happens to a cached box, the picture is the one a renderer drawing every caster makes.
TEST_F(RendererTest, CachedShadowsMatchDrawingEveryCasterAsThingsMoveAndGo) {
  Camera* cam = addCamera({0, 8, 8}, {0, 0, 0});
  RenderSettings::of(engine).fog = false;
  Object* sun = engine.createObject("Sun");
  sun->lookAt({0, -1, 0.0001f});  // straight down: a box's shadow lies right under it
  sun->addComponent<Light>()->followSky = false;
  Object* ground = engine.createObject("Ground");
  ground->setLocalScale({30, 1, 30});
  ground->addComponent<MeshRenderer>(Mesh::unitPlane(), Material::standard({0.8f, 0.8f, 0.8f, 1.0f}));
  const auto blue = Material::standard({0.3f, 0.3f, 0.8f, 1.0f});
  Object* still = addBox({-2.5f, 1.5f, 0}, {1.0f, 0.2f, 1.0f}, blue);
  addBox({2.5f, 1.5f, 0}, {1.0f, 0.2f, 1.0f}, blue);
  Object* moving = addBox({0, 1.5f, -2.0f}, {1.0f, 0.2f, 1.0f}, blue);
  Renderer::Options everyFrame;
  everyFrame.shadowCache = false;
  Renderer uncached(engine, everyFrame);
  ASSERT_TRUE(uncached.valid());

  // The ground seen past a box's near edge (the box hovers), at a point of the ground.
  const auto groundAt = [&](const Bitmap& b, glm::vec3 p) {
    const glm::vec3 s = cam->worldToScreenPoint({p.x, 0.0f, p.z + 0.45f});
    return b.colorAt(static_cast<int>(s.x), static_cast<int>(s.y));
  };
  const glm::vec3 open{-5.0f, 0, 0};
  const auto shaded = [&](const Bitmap& b, glm::vec3 p) { return groundAt(b, p).r < groundAt(b, open).r * 0.7f; };
  // Draws with both renderers; the moving box steps each frame.
  float t = 0.0f;
  const auto frameBoth = [&] {
    t += 0.01f;
    moving->setPosition({t, 1.5f, -2.0f});
    engine.step();
    Bitmap cached = draw();
    uncached.render(kWidth, kHeight);
    Bitmap every = target->read();
    EXPECT_EQ(cached.pixels(), every.pixels()) << "the cache changes the picture";
    return cached;
  };

  for (int i = 0; i < 40; ++i) frameBoth();
  Bitmap b = frameBoth();
  EXPECT_GE(renderer->stats().cachedShadowCasters, 3) << "the ground and the still boxes come from the cache";
  EXPECT_LE(renderer->stats().shadowCasters, 1) << "only the moving box is drawn";
  EXPECT_FALSE(renderer->stats().shadowCacheRedrawn);
  EXPECT_TRUE(shaded(b, {-2.5f, 0, 0}));
  EXPECT_TRUE(shaded(b, {2.5f, 0, 0}));

  still->setPosition({-2.5f, 1.5f, 3.0f});  // a cached box moves: its shadow goes with it
  b = frameBoth();
  EXPECT_TRUE(renderer->stats().shadowCacheRedrawn);
  EXPECT_FALSE(shaded(b, {-2.5f, 0, 0}));
  EXPECT_TRUE(shaded(b, {-2.5f, 0, 3.0f}));

  for (int i = 0; i < 40; ++i) frameBoth();
  engine.destroy(still);  // a cached box goes: so does its shadow
  b = frameBoth();
  EXPECT_TRUE(renderer->stats().shadowCacheRedrawn);
  EXPECT_FALSE(shaded(b, {-2.5f, 0, 3.0f}));
  EXPECT_TRUE(shaded(b, {2.5f, 0, 0}));
}

TEST_F(RendererTest, TransparentSurfacesBlendOverWhatIsBehind) {
  addCamera({0, 1, 5}, {0, 1, 0});
  RenderSettings::of(engine).fog = false;
  addBox({0, 1, -1}, glm::vec3(3.0f, 3.0f, 0.1f), Material::unlitColor({0, 0, 1, 1}));
  auto glass = Material::transparent({1, 0, 0, 0.5f});
  glass->unlit = true;
  addBox({0, 1, 1}, glm::vec3(1.0f), glass);
  const glm::vec4 c = draw().colorAt(kWidth / 2, kHeight / 2);
  EXPECT_GT(c.r, 0.3f);
  EXPECT_GT(c.b, 0.3f);
}

TEST_F(RendererTest, CamerasDrawInDepthOrderIntoTheirViewports) {
  addBox({0, 1, 0}, glm::vec3(1.0f), Material::unlitColor(red));
  Camera* main = addCamera({0, 1, 5}, {0, 1, 0});
  main->depth = 0;
  Camera* inset = addCamera({0, 1, 5}, {0, 1, 0});
  inset->depth = 1;
  inset->clearFlags = Camera::ClearFlags::SolidColor;
  inset->backgroundColor = {0, 1, 0, 1};
  inset->viewport = {0.0f, 0.0f, 0.25f, 0.25f};  // the top-left corner
  const Bitmap b = draw();
  EXPECT_TRUE(near(b.colorAt(4, 4), {0, 1, 0, 1})) << "the inset is on top";
  EXPECT_FALSE(near(b.colorAt(kWidth - 4, kHeight - 4), {0, 1, 0, 1}));
  EXPECT_EQ(renderer->stats().cameras, 2);
  inset->setEnabled(false);
  EXPECT_FALSE(near(draw().colorAt(4, 4), {0, 1, 0, 1})) << "a disabled camera draws nothing";
}

TEST_F(RendererTest, ObjectsOffScreenAreCulledAndCostNoDrawCall) {
  addCamera({0, 1, 5}, {0, 1, 0});
  addBox({0, 1, 0}, glm::vec3(1.0f), Material::unlitColor(red));
  addBox({0, 1, 20}, glm::vec3(1.0f), Material::unlitColor(red));  // behind the camera
  addBox({60, 1, 0}, glm::vec3(1.0f), Material::unlitColor(red));  // far to the side
  draw();
  EXPECT_EQ(renderer->stats().meshesDrawn, 1);
  EXPECT_EQ(renderer->stats().meshesCulled, 2);
}

TEST_F(RendererTest, SurfacesWithCopiesOfOneMaterialAreDrawnTogetherEachInItsOwnLook) {
  addCamera({0, 1, 5}, {0, 1, 0});
  RenderSettings::of(engine).fog = false;
  // Three boxes in one shared material, then in three copies of it: the same draws.
  std::vector<MeshRenderer*> boxes;
  const auto shared = Material::unlitColor(red);
  for (const float x : {-1.5f, 0.0f, 1.5f})
    boxes.push_back(addBox({x, 1, 0}, glm::vec3(1.0f), shared)->getComponent<MeshRenderer>());
  draw();
  const int oneMaterial = renderer->stats().drawCalls;
  for (MeshRenderer* box : boxes) box->material = Material::unlitColor(red);
  draw();
  EXPECT_EQ(renderer->stats().drawCalls, oneMaterial) << "copies alike draw as one";
  // A copy changed in place looks its own again, in a draw of its own.
  const glm::vec4 blue{0.1f, 0.2f, 0.9f, 1.0f};
  boxes[2]->material->baseColor = blue;
  const Bitmap b = draw();
  EXPECT_EQ(renderer->stats().drawCalls, oneMaterial + 1);
  const Camera* cam = RenderWorld::of(engine).cameras().front();
  for (size_t i = 0; i < boxes.size(); ++i) {
    const glm::vec3 at = cam->worldToScreenPoint(boxes[i]->object().position());
    EXPECT_TRUE(near(b.colorAt(static_cast<int>(at.x), kHeight / 2), i == 2 ? blue : red)) << "box " << i;
  }
}

TEST_F(RendererTest, ARoundMeshFarOffIsDrawnWithItsCoarseVersion) {
  addCamera({0, 1, 5}, {0, 1, 0});
  RenderSettings::of(engine).fog = false;
  Object* ball = engine.createObject("Ball");
  ball->setLocalScale(glm::vec3(8.0f));
  ball->addComponent<MeshRenderer>(Mesh::unitSphere(), Material::unlitColor(red));
  const int fine = Mesh::unitSphere()->triangleCount();
  const int coarse = Mesh::unitSphere()->coarse->triangleCount();
  ASSERT_LT(coarse, fine / 2);
  // Near, it covers much of the view; far, a few pixels: each drawn where it is, in its colour.
  struct Place {
    glm::vec3 at;
    int triangles;
  };
  for (const Place& p : {Place{{0, 1, -10}, fine}, Place{{0, 1, -150}, coarse}}) {
    ball->setPosition(p.at);
    const Bitmap b = draw();
    EXPECT_EQ(renderer->stats().triangles, p.triangles) << "at z " << p.at.z;
    EXPECT_TRUE(near(b.colorAt(kWidth / 2, kHeight / 2), red)) << "at z " << p.at.z;
  }
}

TEST_F(RendererTest, AtALowerRenderScaleTheViewStillFillsTheScreen) {
  addCamera({0, 1, 5}, {0, 1, 0});
  addBox({0, 1, 0}, glm::vec3(1.0f), Material::unlitColor(red));
  RenderSettings::of(engine).fog = false;
  const Bitmap full = draw();
  renderer->setRenderScale(0.6f);
  const Bitmap scaled = draw();
  EXPECT_FLOAT_EQ(renderer->stats().renderScale, 0.6f);
  // The box stays where it was, and the sky is still above it, across the whole width.
  Camera* cam = RenderWorld::of(engine).cameras().front();
  const glm::vec3 edge = cam->worldToScreenPoint({0.5f, 1.0f, 0.5f});
  for (const Bitmap* b : {&full, &scaled}) {
    EXPECT_TRUE(near(b->colorAt(kWidth / 2, kHeight / 2), red));
    EXPECT_TRUE(near(b->colorAt(static_cast<int>(edge.x) - 3, kHeight / 2), red));
    EXPECT_FALSE(near(b->colorAt(static_cast<int>(edge.x) + 4, kHeight / 2), red));
    EXPECT_TRUE(near(b->colorAt(kWidth - 2, 4), full.colorAt(kWidth - 2, 4), 0.03f));
  }
  renderer->setRenderScale(0.1f);
  EXPECT_FLOAT_EQ(renderer->renderScale(), Renderer::kMinRenderScale);
}

TEST_F(RendererTest, EffectsShowWhereTheyAre) {
  Camera* cam = addCamera({0, 1, 5}, {0, 1, 0});
  cam->clearFlags = Camera::ClearFlags::SolidColor;
  cam->backgroundColor = {0, 0, 0, 1};
  // A glowing line across the view, a burst of particles, a decal on a wall.
  Object* lineObject = engine.createObject("Line");
  auto* line = lineObject->addComponent<LineRenderer>();
  line->setPositions({{-3, 1.5f, 0}, {3, 1.5f, 0}});
  line->setWidth(0.2f);
  line->setColor({0, 1, 0, 1});
  Object* fx = engine.createObject("Sparks");
  fx->setPosition({0, 0.2f, 0});
  auto* ps = fx->addComponent<ParticleSystem>();
  ps->settings.startSpeed = {0, 0};
  ps->settings.startSize = {0.6f, 0.6f};
  ps->settings.startColor = {1, 0.5f, 0, 1};
  ps->settings.blend = ParticleSettings::Blend::Additive;
  ps->emit(5);
  addBox({1.5f, 0.3f, -0.5f}, glm::vec3(1.0f), Material::unlitColor({1, 1, 1, 1}));
  Decal::create(engine, {1.5f, 0.3f, 0.0f}, {0, 0, 1}, 0.5f);
  const Bitmap b = draw();
  const glm::vec3 l = cam->worldToScreenPoint({0, 1.5f, 0});
  const glm::vec3 p = cam->worldToScreenPoint({0, 0.2f, 0});
  const glm::vec3 d = cam->worldToScreenPoint({1.5f, 0.3f, 0.0f});
  EXPECT_GT(b.colorAt(static_cast<int>(l.x), static_cast<int>(l.y)).g, 0.5f);
  const glm::vec4 spark = b.colorAt(static_cast<int>(p.x), static_cast<int>(p.y));
  EXPECT_GT(spark.r, 0.5f);
  EXPECT_LT(spark.b, 0.2f);
  EXPECT_LT(b.colorAt(static_cast<int>(d.x), static_cast<int>(d.y)).r, 0.3f) << "the hole darkens the white box";
  EXPECT_GE(renderer->stats().effectQuads, 7);
}

// The marks left on surfaces draw with one program, each its own: side by side they take one
// draw, and each darkens as many pixels as when drawn alone, unlike the others (a hole's dark
// core, a splat's wider blotch, a scorch's soft burn).
TEST_F(RendererTest, TheMarksShareOneDrawEachKeepingItsLook) {
  Camera* cam = addCamera({0, 1, 4}, {0, 1, 0});
  addBox({0, 1, -0.5f}, {6, 3, 1}, Material::unlitColor({1, 1, 1, 1}));
  const Decal::Kind kinds[] = {Decal::Kind::BulletHole, Decal::Kind::Scorch, Decal::Kind::Splat};
  constexpr int kCount = 3, kHalf = 14;
  std::vector<Object*> marks;
  for (int i = 0; i < kCount; ++i)
    marks.push_back(
        &Decal::create(engine, {-1.2f + 1.2f * static_cast<float>(i), 1, 0}, {0, 0, 1}, 0.6f, kinds[i])->object());
  // Pixels around a mark that it leaves darker than a third of the white wall.
  const auto darkAt = [&](const Bitmap& b, int i) {
    const glm::vec3 c = cam->worldToScreenPoint({-1.2f + 1.2f * static_cast<float>(i), 1, 0});
    int dark = 0;
    for (int y = static_cast<int>(c.y) - kHalf; y < static_cast<int>(c.y) + kHalf; ++y)
      for (int x = static_cast<int>(c.x) - kHalf; x < static_cast<int>(c.x) + kHalf; ++x)
        dark += b.colorAt(x, y).r < 0.33f;
    return dark;
  };
  const Bitmap together = draw();
  const int drawsTogether = renderer->stats().drawCalls;
  int dark[kCount];
  for (int i = 0; i < kCount; ++i) dark[i] = darkAt(together, i);
  for (int i = 0; i < kCount; ++i)
    for (int j = i + 1; j < kCount; ++j)
      EXPECT_GT(std::abs(dark[i] - dark[j]), std::max(dark[i], dark[j]) / 5)
          << i << " and " << j << ": " << dark[i] << " " << dark[j];

  for (Object* m : marks) m->setActive(false);
  for (int i = 0; i < kCount; ++i) {
    marks[i]->setActive(true);
    const Bitmap alone = draw();
    EXPECT_EQ(darkAt(alone, i), dark[i]) << i;
    EXPECT_EQ(renderer->stats().drawCalls, drawsTogether) << i;
    marks[i]->setActive(false);
  }
}

TEST_F(RendererTest, EveryPatternBuildsAndShadesNearItsColour) {
  addCamera({0, 1, 3}, {0, 1, 0});
  Object* sun = engine.createObject("Sun");
  sun->addComponent<Light>();
  RenderSettings::of(engine).fog = false;
  Object* box = addBox({0, 1, 0}, glm::vec3(1.5f), nullptr);
  auto* mr = box->getComponent<MeshRenderer>();
  for (int i = 0; i <= static_cast<int>(Material::Pattern::CorrugatedMetal); ++i) {
    const auto pattern = static_cast<Material::Pattern>(i);
    log::Capture log;
    mr->material = Material::patterned(pattern);
    const Bitmap b = draw();
    EXPECT_EQ(log.count(log::Level::Error), 0) << Material::patternName(pattern);
    // The average over a patch of the face: lit by the sky's sun and ambient light, a surface
    // keeps roughly its pattern's colour; a camouflage is neither black nor white.
    glm::vec3 mean(0.0f);
    for (int y = -12; y < 12; ++y)
      for (int x = -12; x < 12; ++x) mean += glm::vec3(b.colorAt(kWidth / 2 + x, kHeight / 2 + y)) / 576.0f;
    const bool camo = pattern == Material::Pattern::CamoWoodland || pattern == Material::Pattern::CamoDesert ||
                      pattern == Material::Pattern::CamoUrban;
    if (camo) {
      EXPECT_GT(mean.r + mean.g + mean.b, 0.4f) << Material::patternName(pattern);
      EXPECT_LT(mean.r + mean.g + mean.b, 2.5f) << Material::patternName(pattern);
    } else {
      const glm::vec3 natural(Material::naturalColor(pattern));
      EXPECT_LT(glm::length(mean - natural), 0.35f) << Material::patternName(pattern) << " " << glm::to_string(mean);
    }
  }
}

// An edge frame darkens a border round each face; the face's middle keeps its colour.
TEST_F(RendererTest, AnEdgeFrameDarkensTheBorderOfAFace) {
  addCamera({0, 1, 3}, {0, 1, 0});
  Object* sun = engine.createObject("Sun");
  sun->addComponent<Light>();
  RenderSettings::of(engine).fog = false;
  Object* box = addBox({0, 1, 0}, glm::vec3(1.5f), Material::standard({0.8f, 0.8f, 0.8f, 1.0f}));
  Camera* cam = RenderWorld::of(engine).cameras().front();
  const glm::ivec2 middle(cam->worldToScreenPoint({0.0f, 1.0f, 0.75f}));
  const glm::ivec2 border(cam->worldToScreenPoint({0.0f, 1.0f + 0.75f * 0.9f, 0.75f}));
  const Bitmap plain = draw();
  box->getComponent<MeshRenderer>()->material->edgeFrame = 0.2f;
  log::Capture log;
  const Bitmap framed = draw();
  EXPECT_EQ(log.count(log::Level::Error), 0);
  EXPECT_TRUE(near(framed.colorAt(middle.x, middle.y), plain.colorAt(middle.x, middle.y), 0.02f));
  EXPECT_LT(framed.colorAt(border.x, border.y).r, plain.colorAt(border.x, border.y).r * 0.85f)
      << glm::to_string(framed.colorAt(border.x, border.y)) << " vs "
      << glm::to_string(plain.colorAt(border.x, border.y));
}

// Between bursts of program builds the renderer lets the driver's compiler go; a program built
// after that draws the same picture as one built while the compiler was held.
TEST_F(RendererTest, AProgramBuiltAfterTheCompilerWasLetGoDrawsTheSame) {
  addCamera({0, 1, 3}, {0, 1, 0});
  engine.createObject("Sun")->addComponent<Light>();
  auto* mr = addBox({0, 1, 0}, glm::vec3(1.5f), nullptr)->getComponent<MeshRenderer>();
  mr->material = Material::patterned(Material::Pattern::Concrete);
  draw();
  mr->material = Material::patterned(Material::Pattern::CamoDesert);
  const Bitmap inBurst = draw();
  draw();
  draw();  // builds nothing after a frame that did: the compiler goes

  log::Capture log;
  renderer = std::make_unique<Renderer>(engine);
  ASSERT_TRUE(renderer->valid());
  const Bitmap afterRelease = draw();
  EXPECT_EQ(log.count(log::Level::Error), 0);
  EXPECT_TRUE(afterRelease.pixels() == inBurst.pixels());
}

// Lit programs are made ahead only for the patterns the scene's renderers use, in view or not.
TEST_F(RendererTest, LitProgramsAreMadeAheadOnlyForTheScenesPatterns) {
  const auto scene = [this](std::vector<Material::Pattern> patterns) {
    return [this, patterns](Engine&) {
      addCamera({0, 1, 3}, {0, 1, 0});
      engine.createObject("Sun")->addComponent<Light>();
      float z = 0.0f;
      for (Material::Pattern p : patterns) {
        addBox({0, 1, z}, glm::vec3(1.0f), Material::patterned(p));
        z += 10.0f;  // the first in view, the others behind the camera
      }
    };
  };
  engine.addScene("Yard", scene({Material::Pattern::Brick, Material::Pattern::Grass}));
  engine.addScene("Beach", scene({Material::Pattern::Sand}));
  const auto prepareAll = [this] {
    for (int i = 0; i < 64 && renderer->prepareAhead(); ++i) {
    }
  };
  log::Capture log;
  engine.loadSceneNow(0);
  draw();
  prepareAll();
  EXPECT_EQ(renderer->litProgramsHeld(), 3) << "the plain one, the brick in view and the grass behind";
  engine.loadSceneNow(1);
  prepareAll();
  EXPECT_EQ(renderer->litProgramsHeld(), 4) << "and the sand, made before it is drawn";
  const Bitmap beach = draw();
  EXPECT_EQ(renderer->litProgramsHeld(), 4);
  EXPECT_TRUE(near(beach.colorAt(kWidth / 2, kHeight / 2), Material::naturalColor(Material::Pattern::Sand), 0.3f));
  EXPECT_EQ(log.count(log::Level::Error), 0);
}

// A picture drawn once is kept while scenes with its camera last: a scene without that camera
// drops it, and a scene with the camera again draws it again.
TEST_F(RendererTest, APictureIsDroppedWithTheLastSceneThatDrawsIt) {
  const auto scene = [this](bool studio) {
    return [this, studio](Engine&) {
      addCamera({0, 1, 3}, {0, 1, 0});
      if (!studio) return;
      Camera* cam = addCamera({100, 0, 3}, {100, 0, 0});
      cam->targetTexture = "studio/picture";
      cam->targetSize = {32, 32};
      cam->renderOnce = true;
    };
  };
  engine.addScene("Menu", scene(true));
  engine.addScene("Store", scene(true));
  engine.addScene("Level", scene(false));
  engine.loadSceneNow(0);
  draw();
  const GLuint first = renderer->texture("studio/picture");
  EXPECT_NE(first, 0u);
  engine.loadSceneNow(1);
  draw();
  EXPECT_EQ(renderer->texture("studio/picture"), first) << "kept through a scene that has the camera";
  engine.loadSceneNow(2);
  draw();
  EXPECT_EQ(renderer->texture("studio/picture"), 0u) << "held for nothing through the level";
  engine.loadSceneNow(0);
  draw();
  EXPECT_NE(renderer->texture("studio/picture"), 0u) << "drawn again";
}

// The three camouflages draw with one program, each in its own palette: the soft ones with
// blended edges, the urban one in hard-edged cells of its four colours only.
TEST_F(RendererTest, TheCamouflagesShareOneProgramEachInItsOwnColours) {
  addCamera({0, 1, 5}, {0, 1, 0});
  const Material::Pattern patterns[] = {Material::Pattern::CamoWoodland, Material::Pattern::CamoDesert,
                                        Material::Pattern::CamoUrban};
  for (int i = 0; i < 3; ++i) {
    auto m = Material::patterned(patterns[i]);
    m->unlit = true;          // the palette as it is
    m->patternScale = 0.25f;  // blotches many pixels across
    addBox({-1.5f + 1.5f * static_cast<float>(i), 1, 0}, glm::vec3(1.2f), m);
  }
  const Bitmap b = draw();
  EXPECT_EQ(renderer->litProgramsHeld(), 2) << "the plain one and one for all three";
  const int centres[] = {107, 160, 213};
  for (int i = 0; i < 3; ++i) {
    const ShaderLibrary::Camouflage* camo = ShaderLibrary::camouflage(static_cast<int>(patterns[i]));
    ASSERT_NE(camo, nullptr);
    int own = 0, all = 0;
    for (int y = kHeight / 2 - 10; y < kHeight / 2 + 10; ++y)
      for (int x = centres[i] - 10; x < centres[i] + 10; ++x, ++all)
        for (const glm::vec3& c : camo->colors)
          if (near(b.colorAt(x, y), glm::vec4(c, 1.0f), 0.03f)) {
            ++own;
            break;
          }
    const float share = static_cast<float>(own) / static_cast<float>(all);
    EXPECT_GE(share, camo->soft ? 0.7f : 0.99f) << Material::patternName(patterns[i]);
  }
}

// Metal and asphalt draw with one program, each with its own grain: on the same white, asphalt's
// speckle varies from pixel to pixel about twice as much as brushed metal's.
TEST_F(RendererTest, MetalAndAsphaltShareOneProgramEachWithItsOwnGrain) {
  addCamera({0, 1, 3}, {0, 1, 0});
  const Material::Pattern patterns[] = {Material::Pattern::Metal, Material::Pattern::Asphalt};
  for (int i = 0; i < 2; ++i) {
    auto m = Material::patterned(patterns[i], glm::vec4(1.0f));
    m->unlit = true;
    addBox({-0.8f + 1.6f * static_cast<float>(i), 1, 0}, glm::vec3(1.2f), m);
  }
  const Bitmap b = draw();
  EXPECT_EQ(renderer->litProgramsHeld(), 2) << "the plain one and one for both";
  float spread[2];
  for (int i = 0; i < 2; ++i) {
    const int cx = kWidth / 2 + (i == 0 ? -45 : 45);
    float sum = 0.0f, sumSq = 0.0f;
    int n = 0;
    for (int y = kHeight / 2 - 12; y < kHeight / 2 + 12; ++y)
      for (int x = cx - 12; x < cx + 12; ++x, ++n) {
        const float v = b.colorAt(x, y).g;
        sum += v;
        sumSq += v * v;
      }
    const float mean = sum / static_cast<float>(n);
    spread[i] = std::sqrt(std::max(0.0f, sumSq / static_cast<float>(n) - mean * mean));
  }
  EXPECT_GT(spread[1], spread[0] * 1.5f) << "metal " << spread[0] << ", asphalt " << spread[1];
}

// A camera shown through an overlay's rect (a scope's lens) draws only there, and culls what
// lies wholly outside it; with the rect's object hidden it draws its whole view again.
TEST_F(RendererTest, ACameraShownThroughARectDrawsOnlyWithinIt) {
  Camera* cam = addCamera({0, 1, 5}, {0, 1, 0});
  cam->backgroundColor = {0.0f, 0.0f, 0.0f, 1.0f};
  cam->clearFlags = Camera::ClearFlags::SolidColor;
  addBox({0, 1, 0}, glm::vec3(1.0f), Material::unlitColor(red));
  addBox({-3.5f, 1, 0}, glm::vec3(0.5f), Material::unlitColor(red));  // near the screen's left edge
  Object* canvas = engine.createObject("Canvas");
  canvas->addComponent<ui::Canvas>()->scaleWithScreenSize = false;
  Object* lens = engine.createObject("Lens", canvas);
  lens->addComponent<ui::RectLayout>()->setFixed({0.5f, 0.5f}, {kHeight, kHeight});
  const glm::ivec2 middle(cam->worldToScreenPoint({0, 1, 0}));
  const glm::ivec2 left(cam->worldToScreenPoint({-3.5f, 1, 0}));
  ASSERT_LT(left.x, kWidth / 2 - kHeight / 2) << "the small box lies outside the lens's square";

  const Bitmap whole = frame();
  const int culledWhole = renderer->stats().meshesCulled;
  cam->shownThrough = lens->getComponent<ui::RectLayout>();
  const Bitmap through = frame();
  EXPECT_TRUE(near(through.colorAt(middle.x, middle.y), red));
  EXPECT_TRUE(near(whole.colorAt(left.x, left.y), red));
  EXPECT_TRUE(near(through.colorAt(left.x, left.y), cam->backgroundColor)) << "not drawn outside the rect";
  EXPECT_EQ(renderer->stats().meshesCulled, culledWhole + 1);
  lens->setActive(false);
  EXPECT_TRUE(near(frame().colorAt(left.x, left.y), red));
}

TEST_F(RendererTest, SceneLoadsPutTheSettingsBack) {
  engine.addScene("Night", [](Engine& e) {
    RenderSettings::of(e).setSky(SkyMaterial::night());
    RenderSettings::of(e).fogEnd = 50.0f;
  });
  engine.addScene("Plain", [](Engine&) {});
  engine.loadSceneNow(0);
  EXPECT_EQ(RenderSettings::of(engine).sky(), SkyMaterial::night());
  EXPECT_EQ(RenderSettings::of(engine).ambientSky, SkyMaterial::night()->ambientSky) << "the sky brings its light";
  engine.loadSceneNow(1);
  EXPECT_EQ(RenderSettings::of(engine).sky(), SkyMaterial::clearDay());
  EXPECT_EQ(RenderSettings::of(engine).fogEnd, RenderSettings().fogEnd);
}

}  // namespace
}  // namespace sl
