// The renderer demo scene: a yard on a clear day with soldiers in four poses (standing, aiming,
// crouching behind sandbags, lying dead), crates, shipping containers, barrels, a brick wall,
// smoke, a laser sight, bullet holes, and a title over it. Screenshot tests look at it.
#include "content/demo/RenderDemoScene.h"

#include <glm/gtc/matrix_transform.hpp>

#include "content/MeshPart.h"
#include "content/animation/PoseLibrary.h"
#include "content/demo/SoldierModel.h"
#include "content/effects/ParticlePresets.h"
#include "content/ui/UiKit.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Decal.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkyMaterial.h"

namespace content {
namespace {

using sl::Material;
using sl::Mesh;
using P = sl::Material::Pattern;

// Places one mesh in the scene, turned about the vertical axis only, by yaw in degrees. With no
// parent the position is a scene position; with one, position and scale count in the parent's own
// space. The object comes back so that callers can reach its renderer or hang further props under
// it.
sl::Object* prop(sl::Engine& e, const char* name, std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material,
                 glm::vec3 position, glm::vec3 scale = glm::vec3(1.0f), float yaw = 0.0f,
                 sl::Object* parent = nullptr) {
  return meshPart(e, parent, name, std::move(mesh), std::move(material), position, scale,
                  sl::eulerToQuat({0.0f, yaw, 0.0f}));
}

// The flat layers lie at slightly different heights, grass 0, yard 0.01, road 0.012 and paint
// 0.016, because planes at one height would flicker through each other. The yard covers z from -12
// to 8 and the road from 8.5 to 15.5, so a strip of grass shows between them. A new layer needs a
// height of its own.
void ground(sl::Engine& e) {
  auto grass = Material::patterned(P::Grass);
  // Taking the pattern from world positions keeps its size independent of the plane's scale of
  // 400.
  grass->patternInWorldSpace = true;
  // Nothing lies below the ground to receive its shadow, so drawing it into the shadow map would
  // be wasted work.
  prop(e, "Ground", Mesh::unitPlane(), grass, {0, 0, 0}, {400, 1, 400})->getComponent<sl::MeshRenderer>()->castShadows =
      false;
  auto yard = Material::patterned(P::Concrete);
  yard->patternInWorldSpace = true;
  prop(e, "Yard", Mesh::unitPlane(), yard, {0, 0.01f, -2}, {26, 1, 20})->getComponent<sl::MeshRenderer>()->castShadows =
      false;
  auto road = Material::patterned(P::Asphalt);
  road->patternInWorldSpace = true;
  prop(e, "Road", Mesh::unitPlane(), road, {0, 0.012f, 12}, {80, 1, 7})->getComponent<sl::MeshRenderer>()->castShadows =
      false;
  auto paint = Material::standard({0.85f, 0.82f, 0.6f, 1.0f});
  // Seventeen marks, 5 apart from x = -40 to 40. Each is 2.2 long, which leaves gaps of 2.8.
  for (int i = -8; i <= 8; ++i)
    prop(e, "LaneMark", Mesh::unitPlane(), paint, {static_cast<float>(i) * 5.0f, 0.016f, 12}, {2.2f, 1, 0.18f})
        ->getComponent<sl::MeshRenderer>()
        ->castShadows = false;
}

// The bullet holes in effects() are placed by hand against the wall built here, so moving the wall
// means moving them too.
void wallAndBuildings(sl::Engine& e) {
  auto brick = Material::patterned(P::Brick);
  brick->patternInWorldSpace = true;
  // The wall's front face is at z = -9 + 0.35 / 2 = -8.825 and its top at 1.4 + 2.8 / 2 = 2.8,
  // where the capstone begins.
  prop(e, "Wall", Mesh::unitBox(), brick, {-4.0f, 1.4f, -9.0f}, {14.0f, 2.8f, 0.35f});
  auto capstone = Material::patterned(P::Concrete);
  prop(e, "WallCap", Mesh::unitBox(), capstone, {-4.0f, 2.86f, -9.0f}, {14.2f, 0.12f, 0.45f});
  auto concrete = Material::patterned(P::Concrete, {0.7f, 0.68f, 0.62f, 1.0f});
  concrete->patternInWorldSpace = true;
  prop(e, "Building", Mesh::unitBox(), concrete, {-9.0f, 4.0f, -22.0f}, {12.0f, 8.0f, 9.0f});
  prop(e, "Tower", Mesh::unitBox(), concrete, {14.0f, 6.0f, -30.0f}, {7.0f, 12.0f, 7.0f});
  auto windowGlass = Material::standard({0.12f, 0.16f, 0.2f, 1.0f});
  windowGlass->specular = 0.9f, windowGlass->shininess = 80.0f;
  // The building's front is at z = -22 + 4.5 = -17.5. A pane 0.1 deep centred at -17.45 starts on
  // that face and stands 0.1 proud of it, so it is not hidden in the wall.
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < 4; ++col)
      prop(e, "Window", Mesh::unitBox(), windowGlass,
           {-13.0f + static_cast<float>(col) * 2.7f, 2.2f + static_cast<float>(row) * 3.2f, -17.45f},
           {1.3f, 1.5f, 0.1f});
  // A barrier of concrete blocks by the road.
  auto block = Material::patterned(P::Concrete, {0.78f, 0.76f, 0.7f, 1.0f});
  // Blocks 1.7 wide at steps of 1.9 leave gaps of 0.2.
  for (int i = 0; i < 4; ++i)
    prop(e, "Barrier", Mesh::unitBox(), block, {6.0f + static_cast<float>(i) * 1.9f, 0.45f, 6.5f}, {1.7f, 0.9f, 0.6f});
}

void crates(sl::Engine& e) {
  auto wood = Material::patterned(P::WoodPlanks);
  wood->edgeFrame = 0.09f;
  // A unit box is centred on its position, so a crate on the ground sits at half its height: 0.5
  // for this one, 0.45 for the next. The third, 0.8 high at 1.4, has its underside at 1.0, the top
  // of this crate.
  prop(e, "Crate", Mesh::unitBox(), wood, {-6.0f, 0.5f, -4.0f}, glm::vec3(1.0f), 8.0f);
  prop(e, "Crate", Mesh::unitBox(), wood, {-4.9f, 0.45f, -4.3f}, glm::vec3(0.9f), -14.0f);
  prop(e, "Crate", Mesh::unitBox(), wood, {-5.6f, 1.4f, -4.1f}, glm::vec3(0.8f), 25.0f);
  auto ammo = Material::patterned(P::Metal, {0.3f, 0.34f, 0.2f, 1.0f});
  ammo->edgeFrame = 0.06f;
  prop(e, "AmmoBox", Mesh::unitBox(), ammo, {-3.9f, 0.15f, -3.6f}, {0.5f, 0.3f, 0.25f}, 30.0f);
}

void containers(sl::Engine& e) {
  const glm::vec3 size(6.06f, 2.59f, 2.44f);
  const glm::vec4 colors[] = {{0.72f, 0.26f, 0.18f, 1.0f}, {0.22f, 0.38f, 0.66f, 1.0f}, {0.26f, 0.52f, 0.34f, 1.0f}};
  // Half a height puts a container on the ground, one and a half puts it on top of another. The
  // second therefore stands on the first, and the small differences in place and yaw keep the
  // stack from looking machine-made.
  const glm::vec3 places[] = {{8.5f, size.y * 0.5f, -6.0f}, {8.8f, size.y * 1.5f, -6.1f}, {9.0f, size.y * 0.5f, -3.3f}};
  const float yaws[] = {-80.0f, -83.0f, -76.0f};
  for (int i = 0; i < 3; ++i) {
    auto steel = Material::patterned(P::CorrugatedMetal, colors[i]);
    steel->edgeFrame = 0.035f;
    prop(e, "Container", Mesh::unitBox(), steel, places[i], size, yaws[i]);
  }
}

// Builds three layers of squashed spheres under one object, so the whole wall is placed and turned
// through that parent. The wall is centred on the given point and runs along its own X axis.
void sandbags(sl::Engine& e, glm::vec3 at, int perRow, float yaw) {
  auto bag = Material::patterned(P::Sand, {0.66f, 0.58f, 0.42f, 1.0f});
  bag->specular = 0.02f;
  sl::Object* wall = e.createObject("Sandbags");
  wall->setLocalPosition(at);
  wall->setLocalEulerAngles({0, yaw, 0});
  for (int layer = 0; layer < 3; ++layer) {
    // The top layer has one bag fewer. As each row is centred, that also shifts it by half a bag:
    // with perRow 5 the lower rows start at x = -1.12 and the top one at -0.84, so its bags rest
    // over the joints.
    const int n = perRow - (layer == 2 ? 1 : 0);
    for (int i = 0; i < n; ++i) {
      const float x = (static_cast<float>(i) - static_cast<float>(n - 1) * 0.5f) * 0.56f;
      // Bags 0.22 high at steps of 0.19, and 0.6 wide at steps of 0.56, sink into each other a
      // little, so no gaps show. The yaw is a fixed scatter from -4 to 4 degrees, for example (37
      // + 11) % 9 - 4 = -1 for bag 1 of layer 1; being computed, it is the same in every
      // screenshot.
      prop(e, "Sandbag", Mesh::unitSphere(), bag, {x, 0.1f + static_cast<float>(layer) * 0.19f, 0.0f},
           {0.6f, 0.22f, 0.36f}, static_cast<float>((i * 37 + layer * 11) % 9) - 4.0f, wall);
    }
  }
}

// The third barrel is the one that burns: effects() repeats its x and z, with a height just over
// its top at 0.9.
void barrels(sl::Engine& e) {
  const glm::vec4 colors[] = {{0.25f, 0.32f, 0.18f, 1.0f}, {0.2f, 0.3f, 0.5f, 1.0f}, {0.6f, 0.18f, 0.12f, 1.0f}};
  const glm::vec3 places[] = {{4.6f, 0.45f, -6.2f}, {5.3f, 0.45f, -5.7f}, {4.9f, 0.45f, -5.0f}};
  auto ring = Material::standard({0.18f, 0.18f, 0.18f, 1.0f});
  for (int i = 0; i < 3; ++i) {
    auto steel = Material::patterned(P::Metal, colors[i]);
    sl::Object* b = prop(e, "Barrel", Mesh::unitCylinder(), steel, places[i], {0.6f, 0.9f, 0.6f});
    // Hoops are children of the scaled barrel, so these numbers are fractions of its size: 0.3 is
    // 0.27 up, and 1.04 makes a hoop 0.624 across on a barrel of 0.6.
    for (float y : {-0.3f, 0.3f}) prop(e, "Hoop", Mesh::unitCylinder(), ring, {0, y, 0}, {1.04f, 0.03f, 1.04f}, 0, b);
  }
}

// Each soldier is built, placed, posed and only then given the rifle, because holdRifle() aims it
// by where the posed hands are.
void soldiers(sl::Engine& e) {
  using SM = SoldierModel;
  // Standing at ease, facing the camera a little to one side.
  SM::Look woodland;
  sl::Object* standing = SM::build(e, "SoldierStanding", woodland);
  standing->setPosition({-2.6f, 0, -1.2f});
  standing->setEulerAngles({0, 160.0f, 0});
  SM::applyPose(standing, PoseLibrary::idle()->sample(0.2f));
  SM::holdRifle(standing);

  // Aiming across the yard, with a laser sight on the rifle.
  SM::Look desert;
  desert.camo = P::CamoDesert;
  desert.skin = {0.55f, 0.4f, 0.3f, 1.0f};
  desert.gear = {0.5f, 0.43f, 0.3f, 1.0f};
  sl::Object* aiming = SM::build(e, "SoldierAiming", desert);
  aiming->setPosition({-0.4f, 0, -3.2f});
  aiming->setEulerAngles({0, -65.0f, 0});
  SM::applyPose(aiming, PoseLibrary::aim()->sample(0.0f));
  SM::holdRifle(aiming);
  sl::Object* laser = e.createObject("LaserSight");
  auto* line = laser->addComponent<sl::LineRenderer>();
  // The muzzle is read once, after the rifle is in place. The line holds fixed world points, so it
  // would not follow the soldier if he moved.
  const glm::vec3 from = SM::muzzle(aiming);
  line->setPositions({from, from + SM::rifle(aiming)->forward() * 14.0f});
  line->setWidth(0.015f);
  line->startColor = {1.0f, 0.15f, 0.1f, 0.9f};
  line->endColor = {1.0f, 0.15f, 0.1f, 0.0f};

  // Crouching behind sandbags.
  SM::Look urban;
  urban.camo = P::CamoUrban;
  urban.gear = {0.2f, 0.21f, 0.22f, 1.0f};
  sl::Object* crouching = SM::build(e, "SoldierCrouching", urban);
  crouching->setPosition({2.6f, 0, -0.6f});
  crouching->setEulerAngles({0, 200.0f, 0});
  SM::applyPose(crouching, PoseLibrary::crouch()->sample(0.0f));
  SM::holdRifle(crouching);
  // The sandbags stand about a metre nearer the camera than the soldier.
  sandbags(e, {2.4f, 0, 0.35f}, 5, 8.0f);

  // Lying dead, the rifle beside him, blood on the ground.
  sl::Object* dead = SM::build(e, "SoldierDead", woodland);
  dead->setPosition({0.8f, 0, 1.6f});
  dead->setEulerAngles({0, 75.0f, 0});
  SM::applyPose(dead, PoseLibrary::deathBackward()->sample(1.0f));
  SM::dropRifle(dead, {1.7f, 0, 2.4f}, 40.0f);
  // At 0.02 the blood lies just above the yard's surface at 0.01 and is not buried in it.
  sl::Decal::create(e, {0.7f, 0.02f, 1.5f}, {0, 1, 0}, 0.9f, sl::Decal::Kind::Splat);
}

// Runs the particles ahead while the scene is built, so that the first frame already shows a
// developed fire. Positions of the barrel and the wall are repeated here as numbers and must be
// kept in step with barrels() and wallAndBuildings().
void effects(sl::Engine& e) {
  // A burning barrel: flames and a plume of smoke already standing.
  const glm::vec3 fire(4.9f, 0.92f, -5.0f);
  sl::Object* smoke = e.createObject("Smoke");
  smoke->setPosition(fire + glm::vec3(0, 0.2f, 0));
  smoke->setEulerAngles({90.0f, 0, 0});  // the cone's axis points up
  auto* ps = smoke->addComponent<sl::ParticleSystem>(ParticlePresets::smoke());
  ps->settings.rateOverTime = 9.0f;
  ps->settings.startColor = {0.22f, 0.21f, 0.2f, 0.8f};
  ps->play();
  // Five seconds in steps of a sixtieth; at 9 particles a second about 45 are emitted. Small steps
  // spread their births along the plume as a running game would.
  for (int i = 0; i < 300; ++i) ps->simulate(1.0f / 60.0f);
  sl::Object* flames = e.createObject("Flames");
  flames->setPosition(fire);
  flames->setEulerAngles({90.0f, 0, 0});
  sl::ParticleSettings f;
  f.looping = true;
  f.rateOverTime = 40.0f;
  f.coneAngle = 12.0f;
  f.radius = 0.18f;
  f.startLifetime = {0.3f, 0.6f};
  f.startSpeed = {0.6f, 1.3f};
  f.startSize = {0.25f, 0.4f};
  f.startColor = {1.0f, 0.55f, 0.15f, 1.0f};
  f.sizeOverLifetime.keys = {{0.0f, 1.0f}, {1.0f, 0.3f}};
  f.colorOverLifetime.keys = {{0.0f, {1, 1, 0.8f, 1}}, {1.0f, {1.0f, 0.3f, 0.1f, 0}}};
  f.blend = sl::ParticleSettings::Blend::Additive;
  auto* flame = flames->addComponent<sl::ParticleSystem>(f);
  flame->play();
  // One second outlasts the longest flame life of 0.6, so the fire has settled: particles die as
  // fast as new ones come, about 40 * 0.45 = 18 alive at a time.
  for (int i = 0; i < 60; ++i) flame->simulate(1.0f / 60.0f);
  // Bullet holes in the wall.
  const glm::vec3 holes[] = {
      {-5.2f, 1.3f, -8.82f}, {-4.9f, 1.55f, -8.82f}, {-5.5f, 1.7f, -8.82f}, {-3.1f, 0.9f, -8.82f}};
  // The holes sit at z = -8.82, 0.005 in front of the wall's face, and face +Z towards the camera.
  for (const glm::vec3& h : holes) sl::Decal::create(e, h, {0, 0, 1}, 0.11f);
  sl::Decal::create(e, {-6.0f, 0.02f, -6.0f}, {0, 1, 0}, 1.8f, sl::Decal::Kind::Scorch);
}

// Anchors run from {0, 0} at the lower left to {1, 1} at the upper right, and offsets count from
// the anchor, so elements at the top or right use negative ones.
void overlay(sl::Engine& e) {
  namespace k = kit;
  sl::Object* c = k::canvas(e, "DemoCanvas");
  // Setting the pivot to the upper left corner makes the offset place that corner, 40 in and 40
  // down, whatever the size of the box.
  k::text(c, "Title", k::at({0, 1}, {40, -40}, {560, 80}), "SIGHTLINE", 64, k::colors::white, sl::ui::TextAlign::Left,
          true)
      ->object()
      .getComponent<sl::ui::RectLayout>()
      ->pivot = {0, 1};
  k::text(c, "Subtitle", k::at({0, 1}, {44, -112}, {560, 36}), "Renderer demo: low-poly soldiers, shadows, sky", 24,
          {0.9f, 0.92f, 0.85f, 1.0f}, sl::ui::TextAlign::Left)
      ->object()
      .getComponent<sl::ui::RectLayout>()
      ->pivot = {0, 1};
  sl::ui::Image* badge = k::image(c, "DemoBadge", k::at({1, 1}, {-40, -40}, {170, 64}), k::colors::orange, "rounded");
  badge->object().getComponent<sl::ui::RectLayout>()->pivot = {1, 1};
  k::text(&badge->object(), "DemoLabel", k::fill(), "DEMO", 40, k::colors::white, sl::ui::TextAlign::Center, true);
  // A few HUD sprites: health, ammunition, the crosshair.
  k::image(c, "Crosshair", k::at({0.5f, 0.5f}, {0, 0}, {56, 56}), {1, 1, 1, 0.9f}, "crosshair");
  k::image(c, "Heart", k::at({0, 0}, {70, 60}, {48, 48}), k::colors::red, "heart");
  // The dark back is 4 units larger than the bar each way, which leaves a thin rim around it.
  k::image(c, "HealthBack", k::at({0, 0}, {220, 60}, {240, 22}), {0, 0, 0, 0.5f}, "rounded");
  sl::ui::Image* health = k::image(c, "Health", k::at({0, 0}, {220, 60}, {236, 18}), k::colors::green, "rounded");
  health->fillMethod = sl::ui::FillMethod::Horizontal;
  health->setFillAmount(0.72f);
  // Rounds run leftwards from the right edge in steps of 26, from -60 to -190; the reload ring at
  // -260 stays clear of the last one.
  for (int i = 0; i < 6; ++i)
    k::image(c, "Round", k::at({1, 0}, {-60.0f - static_cast<float>(i) * 26.0f, 64}, {18, 56}), k::colors::gold,
             "bullet");
  sl::ui::Image* reload = k::image(c, "Reload", k::at({1, 0}, {-260, 64}, {64, 64}), {1, 1, 1, 0.85f}, "ring");
  reload->fillMethod = sl::ui::FillMethod::Radial360;
  // On a radial fill 0.65 draws 234 of the ring's 360 degrees.
  reload->setFillAmount(0.65f);
}

}  // namespace

// The helpers share no state and do not look up each other's objects, so they agree only through
// their coordinates. The camera stands at z = 6.2 and looks along -Z, slightly down, so what
// should be seen belongs in front of it.
void buildRenderDemoScene(sl::Engine& e) {
  e.createObject("RenderDemo");
  sl::RenderSettings::of(e).setSky(sl::SkyMaterial::clearDay());

  sl::Object* cam = e.createObject("Main Camera");
  cam->setTag("MainCamera");
  cam->setPosition({0.2f, 1.7f, 6.2f});
  cam->lookAt({0.2f, 0.85f, -2.0f});
  auto* camera = cam->addComponent<sl::Camera>();
  camera->fieldOfView = 55.0f;
  // The far corners of the ground are under 300 away from the camera, well inside this range.
  camera->farClip = 600.0f;

  sl::Object* sun = e.createObject("Sun");
  sun->addComponent<sl::Light>();

  ground(e);
  wallAndBuildings(e);
  crates(e);
  containers(e);
  barrels(e);
  soldiers(e);
  effects(e);
  overlay(e);
}

}  // namespace content
