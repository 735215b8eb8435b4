// Level 1: city streets. A straight street between brick and concrete blocks, a cross street
// at 45 m, wrecks and street barricades; the player holds a line of jersey barriers.
#include "content/levels/LevelBuilder.h"

namespace content::levels {

// Builds the street from the ground up: surfaces and markings, building rows, cover and props,
// then the places the fight uses. Everything hangs on a few shared coordinates: the street runs
// along z at x = 0, the cross street along x at z = -45, and the house rows stand at x = -13 and
// 13. These are repeated as plain numbers, so moving a street or a row means changing the props,
// paths and vehicle stops that rely on it.
void cityStreets(LevelBuilder& b) {
  LevelKit& k = b.kit;
  ground(k, asphalt({0.25f, 0.25f, 0.26f}), {520, 520}, {0, 0, -80});
  for (float x : {-10.5f, 10.5f})
    groundStrip(k, concrete({0.6f, 0.59f, 0.56f}), {x, 0, -45}, {5.0f, 170.0f}, 0.0f, 0.15f);
  groundStrip(k, concrete({0.6f, 0.59f, 0.56f}), {-45, 0, -45}, {70.0f, 3.0f}, 0.0f, 0.15f);
  dashes(k, {0, 0, 12}, {0, 0, -120});
  dashes(k, {-80, 0, -45}, {-10, 0, -45});
  dashes(k, {10, 0, -45}, {80, 0, -45});
  auto style = [&](vec3 s, uint32_t sd) { return cityStyle(s, sd, b.isNight()); };
  // The gap from z = -37 to -53 is 16 m wide and centred on -45, which keeps the cross street
  // open.
  b.streetRow(-1, -13.0f, 30.0f, -110.0f, {{-37.0f, -53.0f}}, style, {9, 21}, {12, 18});
  b.streetRow(1, 13.0f, 30.0f, -110.0f, {{-37.0f, -53.0f}}, style, {9, 24}, {12, 18});
  // Buildings down the cross street, the block closing the street's end, and the street behind.
  b.streetRow(1, -53.0f, -20.0f, -90.0f, {{-37.0f, -53.0f}}, style, {9, 15}, {10, 12}, {12, 16}, true);
  b.streetRow(-1, 53.0f, -20.0f, -90.0f, {{-37.0f, -53.0f}}, style, {9, 15}, {10, 12}, {12, 16}, true);
  building(k, {0, 0, -122}, 0, cityStyle({34, 24, 14}, b.seed(), b.isNight()));
  building(k, {0, 0, 46}, 180, cityStyle({30, 15, 12}, b.seed(), b.isNight()));
  b.skyline(120.0f, -70.0f, 70.0f, 12, {30, 54}, [&](vec3 s, uint32_t sd) { return cityStyle(s, sd, b.isNight()); });
  b.skyline(110.0f, 110.0f, 250.0f, 8, {24, 42}, [&](vec3 s, uint32_t sd) { return cityStyle(s, sd, b.isNight()); });

  b.front(FrontCover::Barrier);
  sl::Object* truckWreck = truck(k, {8.5f, 0, -16}, 12, Paint::White, false, true);
  b.holes(truckWreck, 3);
  b.spot({-5, 0, -22}, Cover::Wreck);
  b.spot({4, 0, -29}, Cover::Sandbags);
  sl::Object* bar = b.spot({-2, 0, -38}, Cover::Barrier);
  b.spot({6, 0, -55}, Cover::Crates);
  b.spot({-6, 0, -58}, Cover::Brick);
  // Offset from the barrier's own position, so the blocks follow if that spot moves.
  b.blocks(bar->position() + vec3(-0.4f, 1.1f, 0), 2, 0);
  car(k, {-7.6f, 0, -8}, 0, Paint::Red, false);
  car(k, {7.6f, 0, -66}, 180, Paint::Grey, false);
  car(k, {-7.6f, 0, -75}, 3, Paint::Green, true);
  car(k, {-30, 0, -46}, 90, Paint::Yellow, true);
  barrelGroup(k, {9.5f, 0, -40}, 0, 3, Paint::Blue, b.seed());
  b.lampsAlong(-8.6f, 20, -110, 22, 90);
  // Starts 11 m further on than the left row, half the 22 m spacing, so the lamps alternate across
  // the street.
  b.lampsAlong(8.6f, 9, -110, 22, -90);
  for (float z : {-5.0f, -31.0f, -62.0f, -90.0f}) tree(k, {-10.5f, 0, z}, TreeKind::Broadleaf, 6.5f, b.seed());
  sl::Object* wallHit = b.spot({0, 0, -47}, Cover::LowWall);
  b.holes(wallHit, 2);
  b.blocks({8.2f, 0.0f, -24.0f}, 2, 30);
  // x = -13 is the left row's line and the direction (1, 0, 0) points into the street; keep both
  // in step with that row.
  bulletHoles(k, b.dice, {-13.0f, 1.8f, -15.0f}, {1, 0, 0}, {2.5f, 0.8f}, 4);
  // Both paths begin 2 m ahead of the spawn point and end 1 m behind a cover spot: the barrier at
  // z = -38 and the sandbags at z = -29.
  b.paths({{-2, 0, -68}, {-9, 0, -62}, {-9, 0, -46}, {-2, 0, -39}},
          {{2, 0, -68}, {9, 0, -60}, {8.5f, 0, -46}, {4, 0, -30}});
  // The pavements span 8 to 13 m either side of the centre, so x = 11.5 is on them, and y = 0.15
  // matches their height.
  b.layout.civilianSpots = {{-11.5f, 0.15f, -40}, {11.5f, 0.15f, -52}};
  b.layout.spawnPoint = {0, 0, -70};
  // Start and stop share z = -45, so the vehicle comes in from the left through the gap in that
  // row.
  b.vehicle({-72, 0, -45}, {-6, 0, -45});
  b.drones({-9, 9, -30}, {9, 10, -36});
}

}  // namespace content::levels
