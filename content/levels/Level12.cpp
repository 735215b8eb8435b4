// Level 12: canyon road at sunset. A road between red rock walls, boulders and a wrecked truck;
// enemy vehicles come out of a side gully on the left.
#include "content/levels/LevelBuilder.h"

namespace content::levels {

// Lays the ground first, then the rock walls and props through the kit, and then records the play
// data on the builder: cover, enemy paths, spawn point, vehicle and drones. Rock sizes and turns
// come from b.dice, so adding or removing a draw shifts the later ones in the level. front() runs
// ahead of the spots because coverAt() turns cover toward the player position that front() sets.
void canyonRoad(LevelBuilder& b) {
  LevelKit& k = b.kit;
  const MaterialPtr rockRed = rockSurface({0.62f, 0.38f, 0.26f}), rockDark = rockSurface({0.5f, 0.32f, 0.24f});
  ground(k, sand({0.7f, 0.5f, 0.36f}), {520, 520}, {0, 0, -80});
  groundStrip(k, asphalt({0.3f, 0.28f, 0.27f}), {0, 0, -50}, {8.0f, 180.0f}, 0.0f, 0.02f);
  groundStrip(k, sand({0.6f, 0.44f, 0.32f}), {-30, 0, -75}, {40.0f, 10.0f}, 0.0f, 0.02f);
  dashes(k, {0, 0, 30}, {0, 0, -140}, 3, 5, 0.12f, {0.9f, 0.8f, 0.3f});
  // Canyon walls: stacked faceted rock masses with solid cores, a gully on the left at z -64..-88.
  auto cliff = [&](float x, float z0, float z1, float side) {
    Shape s;
    // With h = 20 this mass is centred at 7 with a vertical radius of 14, so it reaches from -7 to
    // 21 and its foot is buried. The second one sits further out and tops out at 23, which makes
    // the wall lean back.
    for (float z = z0; z > z1; z -= 9.0f) {
      const float h = b.dice.range(18, 30);
      s.ball(b.dice.chance(0.5f) ? rockRed : rockDark, {x + side * 6.0f, h * 0.35f, z - 4.5f}, {9.0f, h * 0.7f, 7.5f},
             false, true, {b.dice.range(-6, 6), b.dice.range(0, 360), b.dice.range(-6, 6)});
      s.ball(rockDark, {x + side * 10.0f, h * 0.7f, z - 4.5f + b.dice.range(-2, 2)}, {8.0f, h * 0.45f, 7.0f}, false,
             true, {0, b.dice.range(0, 360), 0});
    }
    // One box stands in for the whole run. Its length is z0 - z1, so callers have to pass the near
    // end, the larger z, first.
    s.solid({x + side * 6.0f, 12.0f, (z0 + z1) * 0.5f}, {10.0f, 24.0f, z0 - z1});
    k.place(s, {0, 0, 0}, 0, "Cliff");
  };
  // The left wall comes in two runs whose solid boxes leave z -62 to -90 open for the gully.
  cliff(-18.0f, 30.0f, -62.0f, -1.0f);
  cliff(-18.0f, -90.0f, -160.0f, -1.0f);
  cliff(18.0f, 30.0f, -160.0f, 1.0f);
  // Closes the back of the gully. Its solid box starts at x -49, just behind the vehicle's start
  // at x -46.
  cliff(-48.0f, -60.0f, -92.0f, -1.0f);
  Shape gully;
  gully.ball(rockRed, {-34, 8, -58}, {14, 10, 4}, false, true);
  gully.ball(rockDark, {-34, 8, -94}, {14, 10, 4}, false, true);
  gully.solid({-34, 8, -58}, {20, 16, 3});
  gully.solid({-34, 8, -94}, {20, 16, 3});
  k.place(gully, {0, 0, 0}, 0, "Gully Walls");
  mountain(k, {0, 0, -240}, 80, 90, rockRed);
  mountain(k, {-90, 0, -200}, 60, 70, rockDark);
  mountain(k, {100, 0, -210}, 70, 75, rockRed);
  for (int i = 0; i < 8; ++i)
    rock(k, {b.dice.range(-10, 10) + (i % 2 ? 9.0f : -9.0f), 0, -12.0f - 12.0f * static_cast<float>(i)},
         vec3(b.dice.range(1.5f, 3.0f)), b.dice.range(0, 360), false, b.seed(), rockDark);
  truck(k, {7, 0, -36}, 25, Paint::Sand, false, true);
  for (int i = 0; i < 4; ++i)
    tree(k, {b.dice.range(-12, 12), 0, -20.0f - 20.0f * static_cast<float>(i)}, TreeKind::Dead, 5, b.seed());

  b.front(FrontCover::Stone);
  b.spot({-5, 0, -22}, Cover::Rock);
  b.spot({5, 0, -28}, Cover::Rock);
  sl::Object* bar = b.spot({-3, 0, -42}, Cover::Barrier);
  b.spot({4, 0, -50}, Cover::Sandbags);
  b.spot({-8, 0, -56}, Cover::Rock);
  b.spot({8, 0, -66}, Cover::Barrier);
  b.blocks(bar->position() + vec3(-0.4f, 1.1f, 0), 2, 0);
  // Found by name because the truck's pointer was not kept, so the truck has to be placed before
  // this.
  b.holes(k.root()->findChild("Wrecked Truck"), 3);
  // Each path ends 1.5 m behind a spot: (-8, -57.5) is behind the rock at (-8, -56).
  b.paths({{-2, 0, -80}, {-6, 0, -72}, {-10, 0, -62}, {-8, 0, -57.5f}},
          {{2, 0, -80}, {5, 0, -72}, {3, 0, -56}, {4, 0, -51.5f}});
  b.layout.spawnPoint = {0, 0, -82};
  b.vehicle({-46, 0, -76}, {-6, 0, -70});
  b.drones({-8, 10, -30}, {8, 11, -40});
}

}  // namespace content::levels
