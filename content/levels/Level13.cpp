// Level 13: harbour warehouses. Brick warehouses along a quay, boats moored in the basin on the
// right, small cranes, crates and nets; soldiers among the cargo.
#include "content/levels/LevelBuilder.h"

namespace content::levels {

// Splits the scene at x 30: land to the left, water to the right, with the quay wall covering the
// seam. The left side is built up with streetRow() and a shared warehouse style, while cranes,
// containers and crates stand along the quay. Play data follows the scenery, because the holes and
// loose blocks need pointers to a warehouse and a crate stack that already exist.
void harbourWarehouses(LevelBuilder& b) {
  LevelKit& k = b.kit;
  // 260 wide and centred at x -100, so the land ends at x 30, where the quay wall's 1 m box
  // begins. Moving one means moving the other.
  ground(k, concrete({0.55f, 0.54f, 0.5f}), {260, 520}, {-100, 0, -80});
  waterSurface(k, {130, -1.8f, -80}, {240, 520}, {0.1f, 0.24f, 0.3f});
  Shape quay;
  // Reaches from 0 down to -3, which is 1.2 m below the water at -1.8, so no gap shows under the
  // wall.
  quay.box(concrete({0.45f, 0.44f, 0.42f}), {0, -1.5f, 0}, {1.0f, 3.0f, 520.0f}, true);
  quay.box(paint({0.8f, 0.65f, 0.1f}), {-0.8f, 0.02f, 0}, {0.2f, 0.04f, 520.0f}, false);
  k.place(quay, {30.5f, 0, -80}, 0, "Quay Wall");
  for (float z = 10; z > -150; z -= 10) {
    Shape bollard;
    bollard.cylinder(paint({0.12f, 0.12f, 0.12f}), {0, 0, 0}, 0.22f, 0.6f, true, 8);
    k.place(bollard, {29.4f, 0, z}, 0, "Bollard");
  }
  boat(k, {40, -2.5f, -30}, 0, 20, {0.2f, 0.35f, 0.55f});
  boat(k, {44, -2.5f, -62}, 180, 26, {0.6f, 0.15f, 0.12f});
  boat(k, {38, -2.5f, -92}, 5, 16, {0.2f, 0.45f, 0.3f});
  Shape pier;
  pier.box(wood({0.45f, 0.35f, 0.25f}), {0, -0.15f, 0}, {3.0f, 0.3f, 24.0f}, true);
  // The 90 degree turn lays the 24 m length along x, from 22 to 46, so the pier starts on land and
  // runs out over the water. Its top is level with the ground.
  k.place(pier, {34, 0, -46}, 90, "Pier");
  // Warehouses on the left and across the back, with a cross street at z -52..-60.
  auto style = [&](vec3 s, uint32_t sd) {
    BuildingStyle st = brickBlock(s, sd, {0.55f, 0.27f, 0.2f});
    st.roofKind = BuildingStyle::Roof::Gable;
    st.roof = corrugated({0.35f, 0.37f, 0.4f});
    st.windowSpacing = 4.0f;
    st.floorHeight = 4.0f;
    return st;
  };
  b.streetRow(-1, -14.0f, 20.0f, -120.0f, {{-50.0f, -62.0f}}, style, {8, 14}, {18, 24}, {18, 26});
  sl::Object* wh = building(k, {6, 0, -112}, 0, style({36, 12, 18}, b.seed()));
  building(k, {-10, 0, 40}, 180, style({40, 10, 16}, b.seed()));
  b.streetRow(-1, -14.0f, -50.0f, -62.0f, {}, style, {8, 10}, {10, 10}, {12, 12}, true);
  building(k, {-60, 0, -56}, 90, style({12, 10, 14}, b.seed()), true);
  for (vec3 p : {vec3(24, 0, -20), vec3(24, 0, -76)}) {
    Shape crane;
    crane.box(paint({0.85f, 0.65f, 0.15f}), {0, 6, 0}, {1.2f, 12, 1.2f});
    // The jib spans x -2 to 12 from the mast. The cable hangs at 10, so a crane standing at x 24
    // holds it at 34, beyond the quay wall.
    crane.box(paint({0.85f, 0.65f, 0.15f}), {5, 12.2f, 0}, {14, 0.8f, 0.8f}, false);
    crane.box(paint({0.2f, 0.2f, 0.2f}), {0, 1, 0}, {3, 2, 3});
    crane.rod(paint({0.15f, 0.15f, 0.15f}), {10, 12, 0}, {10, 5, 0}, 0.04f, false, 4);
    k.place(crane, p, 0, "Dock Crane");
  }
  containerStack(k, {18, 0, -34}, 0, 2, b.seed());
  containerStack(k, {18, 0, -88}, 90, 1, b.seed());
  forklift(k, {-8, 0, -30}, 100);
  barrelGroup(k, {12, 0, -70}, 0, 5, Paint::Blue, b.seed());
  for (int i = 0; i < 4; ++i) {
    const int layer = i / 2;  // two crates a layer
    // The upper layer starts at 1.2, the height of a crate. The columns are 1.3 apart, which
    // leaves 0.1 between crates before the random turn.
    crate(k, {21.0f + 1.3f * static_cast<float>(i % 2), 1.2f * static_cast<float>(layer), -52}, b.dice.range(-6, 6),
          1.2f);
  }
  for (vec3 p : {vec3(24, 0, -40), vec3(24.7f, 0, -40.4f), vec3(22, 0, -96)}) barrel(k, p, Paint::Red);
  barrel(k, {23, 0, -97}, Paint::Blue, true, 30);
  hills(k, b.dice, {0, 0, -60}, 260.0f, 20.0f, 110.0f, 6, {25, 45}, grass({0.35f, 0.45f, 0.3f}));
  // Covers -80 to 10 degrees only, ahead and to the left, since the right side is open water.
  b.skyline(140.0f, -80.0f, 10.0f, 7, {18, 33}, [&](vec3 s, uint32_t sd) { return cityStyle(s, sd, false); });
  // The end is exclusive: lamps stand at z 0, -20 and so on to -100.
  b.lampsAlong(26, 0, -110, 20, -90);

  b.front(FrontCover::BrickWall);
  sl::Object* c = b.spot({-5, 0, -20}, Cover::Crates);
  b.spot({5, 0, -26}, Cover::Crates);
  b.spot({-8, 0, -38}, Cover::Barrier);
  b.spot({8, 0, -46}, Cover::Sandbags);
  b.spot({-3, 0, -64}, Cover::LowWall);
  b.spot({6, 0, -72}, Cover::Crates);
  b.blocks(c->position() + vec3(-0.5f, 1.1f, 0), 2, 0);
  b.holes(wh, 4);
  // The last points lie 1.5 m behind the barrier spot at (-8, -38) and the sandbag spot at (8,
  // -46).
  b.paths({{-2, 0, -86}, {-8, 0, -80}, {-9, 0, -56}, {-8, 0, -39.5f}},
          {{2, 0, -86}, {9, 0, -80}, {9, 0, -60}, {8, 0, -47.5f}});
  b.layout.spawnPoint = {0, 0, -88};
  b.vehicle({-66, 0, -46}, {-6, 0, -46});
  b.drones({-6, 10, -30}, {10, 11, -40});
}

}  // namespace content::levels
