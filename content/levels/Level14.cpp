// Level 14: old town at sunset. A narrow cobbled street of old plaster houses opening onto a
// small square with a church tower, barricaded with rubble walls and carts.
#include "content/levels/LevelBuilder.h"

namespace content::levels {

// Builds two pairs of house rows, the first with fronts at x -9 and 9 and the second at -20 and
// 20, so the 18 m street widens to a 40 m square at z -32. The same style function feeds the rows,
// the single houses and the skyline, each with its own size and seed. The church and one brick
// cover are kept by pointer, because bullet holes and a loose block are put on them at the end.
void oldTown(LevelBuilder& b) {
  LevelKit& k = b.kit;
  ground(k, surface(Pattern::Brick, {0.5f, 0.48f, 0.45f}, 2.5f), {520, 520}, {0, 0, -80});
  auto style = [&](vec3 s, uint32_t sd) {
    BuildingStyle st = houseStyle(s, sd, b.isNight());
    st.windowSpacing = 2.4f;
    return st;
  };
  b.streetRow(-1, -9.0f, 25.0f, -32.0f, {}, style, {9, 12}, {9, 11}, {7, 11});
  b.streetRow(1, 9.0f, 25.0f, -32.0f, {}, style, {9, 15}, {9, 11}, {7, 11});
  // The gap from z -44 to -54 is a side street, left open in both rows at the same depth.
  b.streetRow(-1, -20.0f, -32.0f, -78.0f, {{-44.0f, -54.0f}}, style, {9, 12}, {9, 11}, {8, 11});
  b.streetRow(1, 20.0f, -32.0f, -78.0f, {{-44.0f, -54.0f}}, style, {9, 15}, {9, 11}, {8, 11});
  // The square's corners close the wider part off from the narrow street.
  building(k, {-14.5f, 0, -28}, 0, style({10, 9, 8}, b.seed()));
  building(k, {14.5f, 0, -28}, 0, style({10, 12, 8}, b.seed()));
  sl::Object* church = tower(k, {10, 0, -88}, 0, 7, 28, surface(Pattern::Concrete, {0.78f, 0.72f, 0.6f}, 0.6f));
  building(k, {-6, 0, -88}, 0, style({18, 12, 12}, b.seed()));
  building(k, {0, 0, 40}, 180, style({24, 12, 10}, b.seed()));
  b.streetRow(1, 26.0f, -44.0f, -54.0f, {}, style, {9, 12}, {10, 10}, {10, 10}, true);
  b.skyline(110.0f, -70.0f, 70.0f, 10, {9, 18}, style);
  hills(k, b.dice, {0, 0, -60}, 220.0f, -90.0f, 90.0f, 9, {30, 55}, grass({0.33f, 0.42f, 0.24f}));
  // Washing lines across the narrow street.
  for (float z : {-6.0f, -18.0f}) {
    Shape line;
    // The rod ends at x -9 and 9, the front edges of the two rows, so it has to follow if the
    // street changes width.
    line.rod(paint({0.2f, 0.2f, 0.2f}), {-9, 7, 0}, {9, 7, 0}, 0.015f, false, 3);
    // The cloths are 0.8 tall and centred at 6.6, so their top edges meet the line at 7. Each one
    // takes a colour from awning(), which also advances the level's dice.
    for (int i = 0; i < 6; ++i)
      line.box(canvas(b.awning()), {-6.0f + 2.4f * static_cast<float>(i), 6.6f, 0}, {0.8f, 0.8f, 0.02f}, false);
    k.place(line, {0, 0, z}, 0, "Washing Line");
  }
  for (float x : {-7.5f, 7.5f}) b.lampsAlong(x, 10, -30, 14, x < 0 ? 90.0f : -90.0f);
  fountain(k, {-8, 0, -66}, 2.2f);
  wall(k, {-18, 0, -81}, {3, 0, -81}, 1.8f, 0.45f, rockSurface({0.6f, 0.56f, 0.5f}), concrete({0.7f, 0.66f, 0.6f}));
  for (vec3 p : {vec3(7.6f, 0, -6), vec3(7.4f, 0, -6.7f), vec3(-7.5f, 0, 3)}) barrel(k, p, Paint::Brown);
  for (int i = 0; i < 2; ++i)
    barrelGroup(k, {-17.0f, 0, -36.0f - 6.0f * static_cast<float>(i)}, 0, 3, Paint::Brown, b.seed());
  Shape cart;
  cart.box(wood({0.5f, 0.38f, 0.24f}), {0, 0.9f, 0}, {1.6f, 0.5f, 2.6f});
  // The 90 degree turn about z lays the thin axis of the cylinder along x, as an axle. At x 0.9
  // the wheel keeps 5 cm clear of the cart body, whose side is at 0.8.
  cart.mesh(wood({0.35f, 0.26f, 0.18f}), unitCylinder(10), pose({0.9f, 0.6f, 0}, {0, 0, 90}, {1.2f, 0.1f, 1.2f}));
  cart.mesh(wood({0.35f, 0.26f, 0.18f}), unitCylinder(10), pose({-0.9f, 0.6f, 0}, {0, 0, 90}, {1.2f, 0.1f, 1.2f}));
  // The shafts start at z 1.3, the front end of the 2.6 m body, and slope down from 0.7 to 0.4.
  cart.rod(wood({0.35f, 0.26f, 0.18f}), {0.3f, 0.7f, 1.3f}, {0.3f, 0.4f, 3.0f}, 0.05f, false, 4);
  cart.rod(wood({0.35f, 0.26f, 0.18f}), {-0.3f, 0.7f, 1.3f}, {-0.3f, 0.4f, 3.0f}, 0.05f, false, 4);
  k.place(cart, {15, 0, -62}, 30, "Cart", kObstacle);

  // The height of 0 is spelled out only to reach the material argument, which replaces the default
  // brick.
  b.front(FrontCover::BrickWall, 0.0f, surface(Pattern::Brick, {0.6f, 0.56f, 0.5f}, 1.5f));
  sl::Object* w = b.spot({-4, 0, -18}, Cover::Brick);
  b.spot({4, 0, -24}, Cover::Crates);
  b.spot({-3, 0, -38}, Cover::Sandbags);
  b.spot({12, 0, -44}, Cover::Wreck);
  b.spot({-12, 0, -58}, Cover::Barrier);
  b.spot({4, 0, -62}, Cover::Brick);
  // 1.2 is the height coverAt() gives a brick wall, so the block starts on top of it.
  b.blocks(w->position() + vec3(-0.2f, 1.2f, 0), 1, 0);
  // These two lie on the ground. At a yaw of 70 the second lands about 0.17 right of the first and
  // 0.47 further away.
  b.blocks({-1.0f, 0, -30}, 2, 70);
  b.holes(church, 3);
  b.holes(w, 2);
  // The right-hand path crosses over: it comes down to (4, -39) and ends on the left, 1.5 m behind
  // the sandbags at (-3, -38).
  b.paths({{-2, 0, -74}, {-8, 0, -70}, {-14, 0, -64}, {-12, 0, -59.5f}},
          {{2, 0, -74}, {8, 0, -68}, {12, 0, -52}, {4, 0, -39}, {-3, 0, -39.5f}});
  b.layout.civilianSpots = {{0, 0, -30}, {-8, 0, -48}};
  b.layout.spawnPoint = {0, 0, -76};
  b.vehicle({70, 0, -49}, {12, 0, -50});
  b.drones({-8, 12, -34}, {8, 13, -42});
}

}  // namespace content::levels
