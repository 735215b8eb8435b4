// Level 7: market square. A paved square ringed by plaster houses with shop fronts, stalls with
// striped awnings, a fountain and a church tower; soldiers hide among the stalls.
#include "content/levels/LevelBuilder.h"

namespace content::levels {

// Encloses a paved square with house rows, a back row with a tower, and a building behind the
// player, then fills it with stalls, a fountain, trees and lamps. Cover, paths and civilian spots
// are fitted between those pieces. Several positions are plain numbers matched to scenery, so
// moving the fountain, tower or stalls means adjusting them by hand.
void marketSquare(LevelBuilder& b) {
  LevelKit& k = b.kit;
  ground(k, surface(Pattern::Brick, {0.58f, 0.55f, 0.5f}, 3.0f), {520, 520}, {0, 0, -80});
  groundStrip(k, surface(Pattern::Concrete, {0.7f, 0.66f, 0.58f}, 1.0f), {0, 0, -45}, {56.0f, 56.0f}, 0.0f, 0.02f);
  auto style = [&](vec3 s, uint32_t sd) { return houseStyle(s, sd, b.isNight()); };
  // The gap entry keeps z -38 to -52 free of houses, and the opposite row uses the same one, so
  // the openings face each other.
  b.streetRow(-1, -30.0f, 20.0f, -84.0f, {{-38.0f, -52.0f}}, style, {9, 15}, {10, 13}, {9, 14});
  b.streetRow(1, 30.0f, 20.0f, -84.0f, {{-38.0f, -52.0f}}, style, {9, 15}, {10, 13}, {9, 14});
  for (int i = 0; i < 4; ++i) {
    const float x = -22.0f + 14.0f * static_cast<float>(i);
    // Skips x -8, the slot the tower takes just below. The other houses stand at x -22, 6 and 20;
    // at 13.7 wide on a 14 m step they nearly touch.
    if (i == 1) continue;
    building(k, {x, 0, -90}, 0,
             houseStyle({13.7f, 9.0f + 3.0f * static_cast<float>(i % 2), 10}, b.seed(), b.isNight()));
  }
  tower(k, {-8, 0, -92}, 0, 7, 26, surface(Pattern::Concrete, {0.8f, 0.76f, 0.66f}, 0.6f));
  building(k, {0, 0, 34}, 180, houseStyle({40, 12, 12}, b.seed(), b.isNight()));
  b.streetRow(1, 36.0f, -38.0f, -52.0f, {}, style, {9, 12}, {10, 12}, {14, 14}, true);
  building(k, {60, 0, -45}, -90, houseStyle({30, 12, 12}, b.seed(), b.isNight()), true);
  b.skyline(130.0f, -60.0f, 60.0f, 9, {12, 21}, style);
  hills(k, b.dice, {0, 0, -60}, 240.0f, -80.0f, 80.0f, 9, {30, 50}, grass({0.35f, 0.45f, 0.25f}));
  fountain(k, {0, 0, -40}, 3.2f);
  for (int r = 0; r < 2; ++r)
    for (int i = 0; i < 3; ++i) {
      const float x = (r ? 12.0f : -12.0f) + (static_cast<float>(i) - 1.0f) * 4.0f;
      // Leaves out the stall at x -12, z -28, near the stall placed as a cover spot at {-7, 0,
      // -27}. Five remain: two on the left and three on the right.
      if (r == 0 && i == 1) continue;
      marketStall(k, {x, 0, -22.0f - 6.0f * static_cast<float>(i % 2)}, 180, b.awning(), b.seed());
    }
  for (float x : {-24.0f, 24.0f})
    for (float z : {-20.0f, -60.0f}) tree(k, {x, 0, z}, TreeKind::Broadleaf, 7.0f, b.seed());
  // The turn is 90 on the left and -90 on the right, so the two lines of lamps mirror each other.
  for (float x : {-26.0f, 26.0f}) b.lampsAlong(x, -10, -80, 18, x < 0 ? 90.0f : -90.0f);
  bench(k, {-6, 0, -34}, 180);
  bench(k, {6, 0, -34}, 180);
  car(k, {-26.5f, 0, -66}, 0, Paint::Red, false);
  car(k, {26.5f, 0, -16}, 180, Paint::White, false);

  b.front(FrontCover::BrickWall);
  sl::Object* stall = b.spot({-7, 0, -27}, Cover::Stall);
  b.spot({8, 0, -33}, Cover::Crates);
  b.spot({-12, 0, -46}, Cover::Sandbags);
  b.spot({12, 0, -58}, Cover::Wreck);
  b.spot({-4, 0, -62}, Cover::Barrier);
  b.spot({5, 0, -70}, Cover::Sandbags);
  // Sits at the fountain's near rim: 1 across and 3.1 forward of its centre is about 3.26 away,
  // against a radius of 3.2.
  b.blocks({1.0f, 0.75f, -36.9f}, 2, 0);
  b.holes(stall, 2);
  b.holes(k.root()->findChild("Tower"), 3);
  // The right route swings out to x 17 to pass the wreck at {12, 0, -58}. Both end 1.5 m behind
  // cover, at the sandbags and the crates.
  b.paths({{-2, 0, -76}, {-8, 0, -70}, {-14, 0, -56}, {-12, 0, -47.5f}},
          {{2, 0, -76}, {8, 0, -68}, {17, 0, -62}, {16, 0, -46}, {8, 0, -34.5f}});
  b.layout.civilianSpots = {{-4, 0, -40}, {-3, 0, -52}, {14, 0, -40}};
  b.layout.spawnPoint = {0, 0, -78};
  b.vehicle({76, 0, -45}, {15, 0, -45});
  b.drones({-12, 10, -32}, {12, 11, -42});
}

}  // namespace content::levels
