// Level 16: power plant at night. Two cooling towers behind a turbine hall and a transformer
// yard with pylons, a tall chimney with warning lights and flood-lit fences.
#include "content/levels/LevelBuilder.h"

namespace content::levels {

// Ranks the scenery by distance: cooling towers and chimney at the back, the turbine hall on the
// left, the transformer yard on the right, and a fence line close to the player. The middle is
// kept for cover and paths. Lamps take their lit state from the builder's night flag, while the
// flood lights are passed true here.
void powerPlant(LevelBuilder& b) {
  LevelKit& k = b.kit;
  ground(k, concrete({0.5f, 0.5f, 0.48f}), {520, 520}, {0, 0, -80});
  // Covers z 20 to 100, behind the player, who stands at z 0.
  groundStrip(k, grass({0.25f, 0.33f, 0.2f}), {0, 0, 60}, {520.0f, 80.0f}, 0.0f, 0.02f);
  coolingTower(k, {-36, 0, -125}, 20, 55);
  coolingTower(k, {30, 0, -135}, 22, 60);
  // Turned by 90 degrees, so the 50 m length runs along z from -25 to -75 and the 24 m depth along
  // x.
  sl::Object* turbine = hall(k, {-30, 0, -50}, 90, {50, 18, 24}, {0.62f, 0.64f, 0.66f}, {0.45f, 0.47f, 0.5f}, false);
  hall(k, {-30, 0, -12}, 90, {20, 8, 18}, {0.55f, 0.58f, 0.62f});
  chimney(k, {-48, 0, -86}, 3.0f, 70, concrete({0.7f, 0.7f, 0.68f}), true);
  // Stand at z -24, -34 and -44, inside the two fence runs below that meet at the corner (14,
  // -58). A fourth would be at -54, still inside; a fifth would not.
  for (int i = 0; i < 3; ++i) transformer(k, {22, 0, -24.0f - 10.0f * static_cast<float>(i)}, -90);
  for (float z : {-30.0f, -70.0f, -110.0f}) pylon(k, {40, 0, z}, 0, 26);
  pylon(k, {70, 0, -60}, 90, 24);
  fence(k, {14, 0, -16}, {14, 0, -58}, FenceKind::ChainLink);
  fence(k, {14, 0, -58}, {32, 0, -58}, FenceKind::ChainLink);
  fence(k, {-70, 0, -4}, {-10, 0, -4}, FenceKind::Barbed);
  fence(k, {10, 0, -4}, {70, 0, -4}, FenceKind::Barbed);
  building(k, {10, 0, -90}, 0, concreteBlock({24, 9, 12}, b.seed(), {0.6f, 0.62f, 0.6f}));
  wall(k, {-70, 0, -4}, {-70, 0, -150}, 3.2f, 0.4f, concrete({0.6f, 0.6f, 0.57f}), concrete({0.5f, 0.5f, 0.48f}));
  // The sign of x picks the turn, 15 degrees on the left and -15 on the right, so a light moved
  // across the middle turns the other way by itself.
  for (vec3 p : {vec3(-12, 0, -8), vec3(12, 0, -8), vec3(-14, 0, -70), vec3(14, 0, -74), vec3(30, 0, -60)})
    floodLight(k, p, p.x < 0 ? 15.0f : -15.0f, true);
  containerStack(k, {-11, 0, -80}, 90, 2, b.seed());
  truck(k, {10, 0, -84}, 100, Paint::Yellow, false, false);
  hills(k, b.dice, {0, 0, -60}, 220.0f, -110.0f, 110.0f, 10, {25, 45}, grass({0.2f, 0.26f, 0.16f}));
  b.lampsAlong(-6, -12, -100, 25, 90);

  b.front(FrontCover::LowWall);
  b.spot({-6, 0, -22}, Cover::Barrier);
  sl::Object* cr = b.spot({5, 0, -28}, Cover::Crates);
  b.spot({-3, 0, -40}, Cover::Sandbags);
  b.spot({8, 0, -46}, Cover::Barrier);
  b.spot({-8, 0, -58}, Cover::Hesco);
  b.spot({3, 0, -64}, Cover::Sandbags);
  b.blocks(cr->position() + vec3(-0.5f, 1.1f, 0), 2, 0);
  b.holes(turbine, 4);
  // The right-hand path stays at x 11 along the transformer yard, 3 m clear of the fence at x 14.
  // Both paths end 1.5 m behind a spot, at (-3, -40) and (5, -28).
  b.paths({{-2, 0, -76}, {-9, 0, -72}, {-10, 0, -48}, {-3, 0, -41.5f}},
          {{2, 0, -76}, {8, 0, -72}, {11, 0, -52}, {11, 0, -38}, {5, 0, -29.5f}});
  b.layout.spawnPoint = {0, 0, -78};
  b.vehicle({-70, 0, -80}, {-6, 0, -80});
  b.drones({-8, 10, -30}, {10, 11, -40});
}

}  // namespace content::levels
