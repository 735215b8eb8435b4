// Street and town furniture: lamps, market stalls, fountains, benches, monuments, towers, the
// capital's palace and rooftop pieces.
#include <algorithm>
#include <cmath>

#include "content/props/Props.h"

namespace content::props {

// Builds town scenery out of simple pieces. Each builder gathers boxes, cylinders and turned
// profiles in a local Shape, measured in metres from the middle of the prop's base, then hands the
// whole Shape to kit.place once with its position and turn. Colliders come from pieces whose solid
// flag is left on and from plain boxes added with solid(), which stand in for thin or round parts.
// The lamp and the bench are placed without a tag and return nothing; the other builders pass
// kObstacle and return the placed object.
void streetLamp(LevelKit& kit, glm::vec3 at, float yaw, bool lit) {
  Shape s;
  const MaterialPtr pole = paint({0.2f, 0.22f, 0.22f});
  s.cylinder(pole, {0, 0, 0}, 0.14f, 0.5f, false, 8);
  s.rod(pole, {0, 0, 0}, {0, 6.2f, 0}, 0.07f, false, 6);
  s.rod(pole, {0, 6.1f, 0}, {0, 6.35f, 1.4f}, 0.05f, false, 5);
  s.box(pole, {0, 6.3f, 1.55f}, {0.35f, 0.16f, 0.6f}, false);
  s.box(lit ? glow({1.0f, 0.86f, 0.55f}) : paint({0.85f, 0.85f, 0.78f}), {0, 6.21f, 1.55f}, {0.28f, 0.03f, 0.5f},
        false);
  s.solid({0, 3.1f, 0}, {0.16f, 6.2f, 0.16f});
  kit.place(s, at, yaw, "Street Lamp");
}

sl::Object* marketStall(LevelKit& kit, glm::vec3 at, float yaw, glm::vec3 awningColor, uint32_t seed) {
  // The goods depend only on the seed, so equal seeds give equal stalls. Adding, removing or
  // reordering a draw changes the goods of existing stalls.
  Dice dice(seed);
  Shape s;
  const MaterialPtr frame = wood({0.5f, 0.36f, 0.22f});
  // Bit 0 of i picks the side and bit 1 the front or back, so i = 3 gives the post at x 1.35, z
  // 0.6.
  for (int i = 0; i < 4; ++i)
    s.box(frame, {(i & 1) ? 1.35f : -1.35f, 1.25f, (i & 2) ? 0.6f : -0.8f}, {0.09f, 2.5f, 0.09f}, false);
  // The only piece with a collider: shots stop at the counter but pass the posts, awning and
  // goods. Its top lies at 0.94 m, which the heights of the goods below rely on.
  s.box(wood({0.62f, 0.47f, 0.3f}), {0, 0.47f, 0.3f}, {2.8f, 0.94f, 0.9f});
  // A striped awning sloping down to the front.
  const MaterialPtr a = canvas(awningColor), b = canvas({0.92f, 0.9f, 0.84f});
  for (int i = 0; i < 6; ++i)
    s.box(i % 2 ? b : a, {-1.25f + 0.5f * static_cast<float>(i), 2.45f, 0.0f}, {0.5f, 0.04f, 2.0f}, false, {-12, 0, 0});
  // Goods on the counter: fruit, boxes, rolls of cloth.
  const glm::vec3 goods[] = {{0.85f, 0.25f, 0.1f}, {0.95f, 0.7f, 0.1f}, {0.3f, 0.6f, 0.15f}, {0.6f, 0.2f, 0.5f}};
  // The colour is drawn even when a wooden box is chosen and leaves it unused, while the turn is
  // drawn for boxes alone.
  for (int i = 0; i < 5; ++i) {
    const glm::vec3 c = goods[dice.below(4)];
    const float x = -1.1f + 0.55f * static_cast<float>(i);
    if (dice.chance(0.5f))
      s.ball(paint(c), {x, 1.05f, 0.3f}, {0.22f, 0.12f, 0.22f}, false, true);
    else
      s.box(wood({0.7f, 0.55f, 0.35f}), {x, 1.06f, 0.3f}, {0.4f, 0.24f, 0.35f}, false, {0, dice.range(-15, 15), 0});
  }
  return kit.place(s, at, yaw, "Market Stall", kObstacle);
}

sl::Object* fountain(LevelKit& kit, glm::vec3 at, float radius) {
  Shape s;
  const MaterialPtr stone = concrete({0.72f, 0.70f, 0.64f});
  const float r = radius;
  // The profile lists radius and height: up the outer wall, 0.35 m inward across the rim, down to
  // the basin floor at 0.3 m and in to the axis. The radius must stay well above 0.36 m or the
  // basin and water turn inside out.
  s.mesh(stone, lathe({{r, 0.0f}, {r, 0.75f}, {r - 0.35f, 0.75f}, {r - 0.35f, 0.3f}, {0.0f, 0.3f}}, 20),
         pose({0, 0, 0}));
  // The water ends 1 cm short of the inner wall. With radius 3 the wall is at 2.65 and the water
  // at 2.64, doubled to 5.28 because the unit cylinder is scaled by diameter.
  s.mesh(water(), unitCylinder(20), pose({0, 0.55f, 0}, {}, {(r - 0.36f) * 2, 0.02f, (r - 0.36f) * 2}));
  s.cylinder(stone, {0, 0.3f, 0}, 0.35f, 1.6f, false, 10);
  s.mesh(stone, lathe({{0.2f, 0.0f}, {1.1f, 0.3f}, {1.1f, 0.4f}, {0.0f, 0.3f}}, 14), pose({0, 1.9f, 0}));
  s.cylinder(stone, {0, 2.0f, 0}, 0.15f, 0.9f, false, 8);
  // A square stands in for the round basin. With radius 3 its side is 5.1 m, so it falls 0.45 m
  // short of the rim along the axes and passes it at the corners.
  s.solid({0, 0.375f, 0}, {r * 1.7f, 0.75f, r * 1.7f});
  s.solid({0, 1.4f, 0}, {0.6f, 2.8f, 0.6f});
  return kit.place(s, at, 0.0f, "Fountain", kObstacle);
}

void bench(LevelKit& kit, glm::vec3 at, float yaw) {
  Shape s;
  const MaterialPtr slats = wood({0.55f, 0.38f, 0.22f}), legs = paint({0.15f, 0.15f, 0.15f});
  // All parts are look only, so the bench stops no shots.
  s.box(slats, {0, 0.45f, 0}, {1.8f, 0.06f, 0.45f}, false);
  s.box(slats, {0, 0.75f, -0.22f}, {1.8f, 0.3f, 0.05f}, false, {-10, 0, 0});
  for (float x : {-0.75f, 0.75f}) s.box(legs, {x, 0.3f, 0}, {0.06f, 0.6f, 0.45f}, false);
  kit.place(s, at, yaw, "Bench");
}

sl::Object* monument(LevelKit& kit, glm::vec3 at, float height) {
  Shape s;
  const MaterialPtr stone = concrete({0.78f, 0.76f, 0.7f});
  s.box(stone, {0, 0.3f, 0}, {6.0f, 0.6f, 6.0f});
  s.box(stone, {0, 0.9f, 0}, {4.6f, 0.6f, 4.6f});
  s.box(stone, {0, 1.9f, 0}, {2.6f, 1.4f, 2.6f});
  // Four segments turn the profile into a square shaft, and the 45 degree turn lines its faces up
  // with the plinth. The shaft starts at 2.6 m, on the top step, so the whole monument is height +
  // 3.6 m tall.
  s.mesh(stone, lathe({{1.05f, 0.0f}, {0.62f, height}, {0.0f, height + 1.0f}}, 4), pose({0, 2.6f, 0}, {0, 45, 0}),
         true);
  return kit.place(s, at, 0.0f, "Monument", kObstacle);
}

sl::Object* tower(LevelKit& kit, glm::vec3 at, float yaw, float width, float height, const MaterialPtr& walls) {
  Shape s;
  const MaterialPtr trim = concrete({0.75f, 0.72f, 0.66f});
  s.box(walls, {0, height * 0.5f, 0}, {width, height, width});
  // Belfry openings near the top on every side, and a clock below them.
  for (int side = 0; side < 4; ++side) {
    // One side is modelled facing +Z and added four times in quarter turns, which fits only
    // because the tower is square. The clock's centre is 5.2 m below the top, so the tower has to
    // be clearly taller than that.
    Shape f;
    f.box(paint({0.06f, 0.06f, 0.07f}), {0, height - 2.2f, width * 0.5f + 0.02f}, {width * 0.4f, 2.2f, 0.06f}, false);
    f.mesh(paint({0.92f, 0.9f, 0.84f}), unitCylinder(16),
           pose({0, height - 5.2f, width * 0.5f + 0.03f}, {90, 0, 0}, {width * 0.45f, 0.05f, width * 0.45f}));
    s.add(f, pose({0, 0, 0}, {0, 90.0f * static_cast<float>(side), 0}));
  }
  s.box(trim, {0, height + 0.15f, 0}, {width + 0.5f, 0.3f, width + 0.5f}, false);
  // The cone is centred on its own middle, so it is raised by half its height, 0.9 of the width,
  // to rest on the trim. Four sides and a 45 degree turn make a pyramid: at width 4 the diameter
  // 5.8 gives sides of about 4.1 m.
  s.mesh(surface(sl::Material::Pattern::Metal, {0.30f, 0.42f, 0.38f}), unitCone(4),
         pose({0, height + 0.3f + width * 0.9f, 0}, {0, 45, 0}, {width * 1.45f, width * 1.8f, width * 1.45f}));
  return kit.place(s, at, yaw, "Tower", kObstacle);
}

sl::Object* palace(LevelKit& kit, glm::vec3 at, float yaw, glm::vec3 size, bool night) {
  Shape s;
  const float w = size.x, h = size.y, d = size.z;
  BuildingStyle st = concreteBlock(size, 77, {0.86f, 0.84f, 0.78f});
  // Keeps huts and tanks off the roof, where the drum and dome go.
  st.rooftop = false;
  st.windowSpacing = 3.2f;
  st.windowWidth = 1.1f;
  st.windowHeight = 2.0f;
  st.floorHeight = 4.0f;
  st.litChance = night ? 0.4f : 0.0f;
  s.add(buildingShape(st));
  const MaterialPtr stone = concrete({0.9f, 0.88f, 0.82f});
  // A portico of columns under a pediment, with wide steps.
  const float pw = w * 0.42f;
  // Six columns leave five gaps, hence the division by 5. At width 40 the portico is 16.8 m and
  // the columns stand 3.36 m apart.
  for (int i = 0; i < 6; ++i) {
    const float x = -pw * 0.5f + pw * static_cast<float>(i) / 5.0f;
    s.cylinder(stone, {x, 0.9f, d * 0.5f + 2.4f}, 0.45f, h - 1.8f, true, 10);
  }
  s.box(stone, {0, h - 0.5f, d * 0.5f + 1.6f}, {pw + 1.6f, 1.0f, 4.0f});
  s.mesh(stone, extrusion({{-pw * 0.5f - 0.8f, 0.0f}, {pw * 0.5f + 0.8f, 0.0f}, {0.0f, 3.0f}}, 4.0f),
         pose({0, h, d * 0.5f + 1.6f}));
  // Height and centre grow together so that each step still starts at the ground: the tops come
  // out at 0.3, 0.9 and 1.5 m, each step 0.7 m nearer the building.
  for (int i = 0; i < 3; ++i)
    s.box(stone, {0, 0.15f + 0.3f * static_cast<float>(i), d * 0.5f + 5.2f - 0.7f * static_cast<float>(i)},
          {pw + 3.0f, 0.3f + 0.6f * static_cast<float>(i), 1.2f});
  // A drum and dome over the middle.
  s.cylinder(stone, {0, h + 0.8f, -d * 0.05f}, w * 0.14f, 5.0f, true, 16);
  s.mesh(surface(sl::Material::Pattern::Metal, {0.35f, 0.5f, 0.45f}),
         lathe({{w * 0.15f, 0.0f},
                {w * 0.145f, w * 0.05f},
                {w * 0.12f, w * 0.1f},
                {w * 0.07f, w * 0.14f},
                {0.0f, w * 0.155f}},
               18),
         pose({0, h + 5.8f, -d * 0.05f}), true);
  // Starts slightly below the dome's peak so no gap shows: at width 40 the peak is 6.2 m above the
  // drum and this base 6.0 m.
  s.cylinder(stone, {0, h + 5.8f + w * 0.15f, -d * 0.05f}, 0.6f, 2.0f, false, 8);
  // At night lamps along the foot of the front light the facade.
  if (night)
    for (int i = 0; i < 9; ++i)
      s.box(glow({1.0f, 0.9f, 0.7f}), {-w * 0.45f + w * 0.9f * static_cast<float>(i) / 8.0f, 0.15f, d * 0.5f + 0.5f},
            {0.5f, 0.3f, 0.3f}, false);
  return kit.place(s, at, yaw, "Palace", kObstacle);
}

sl::Object* roofHut(LevelKit& kit, glm::vec3 at, float yaw) {
  Shape s;
  s.box(concrete({0.6f, 0.58f, 0.55f}), {0, 1.25f, 0}, {2.8f, 2.5f, 2.4f});
  s.box(concrete({0.5f, 0.5f, 0.48f}), {0, 2.55f, 0}, {3.0f, 0.12f, 2.6f}, false);
  // The door is sunk 1 cm into the front wall at z = 1.2 and stands 5 cm proud of it.
  s.box(metal({0.35f, 0.37f, 0.4f}), {0, 1.05f, 1.22f}, {0.95f, 2.1f, 0.06f}, false);
  return kit.place(s, at, yaw, "Stair Hut", kObstacle);
}

sl::Object* acUnit(LevelKit& kit, glm::vec3 at, float yaw) {
  Shape s;
  s.box(metal({0.72f, 0.72f, 0.7f}), {0, 0.6f, 0}, {1.6f, 1.2f, 0.9f});
  // Turning the disc 90 degrees about X makes the fan face the front, where it stands out 2.5 cm
  // from the casing.
  s.mesh(paint({0.12f, 0.12f, 0.12f}), unitCylinder(12), pose({-0.35f, 0.65f, 0.46f}, {90, 0, 0}, {0.7f, 0.03f, 0.7f}));
  s.mesh(paint({0.12f, 0.12f, 0.12f}), unitCylinder(12), pose({0.4f, 0.65f, 0.46f}, {90, 0, 0}, {0.7f, 0.03f, 0.7f}));
  return kit.place(s, at, yaw, "AC Unit", kObstacle);
}

sl::Object* waterTank(LevelKit& kit, glm::vec3 at, float height) {
  Shape s;
  const MaterialPtr legs = paint({0.2f, 0.2f, 0.2f});
  for (int i = 0; i < 4; ++i)
    s.box(legs, {(i & 1) ? 0.8f : -0.8f, height * 0.5f, (i & 2) ? 0.8f : -0.8f}, {0.12f, height, 0.12f}, false);
  s.cylinder(wood({0.5f, 0.36f, 0.24f}), {0, height, 0}, 1.2f, 2.0f, true, 12);
  s.cone(metal({0.4f, 0.4f, 0.42f}), {0, height + 2.0f, 0}, 1.3f, 0.8f, false, 12);
  // One box fills the space between the legs, so shots cannot pass under the tank. Height is that
  // of the legs alone; tank and roof add 2.8 m.
  s.solid({0, height * 0.5f, 0}, {1.7f, height, 1.7f});
  return kit.place(s, at, 0.0f, "Water Tank", kObstacle);
}

}  // namespace content::props
