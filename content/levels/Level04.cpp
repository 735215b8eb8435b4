// Level 4: rooftops. The player holds a roof's edge 12 m up; across the street a wide flat roof
// full of stair huts, vents and tanks where the soldiers move, with taller blocks all round.
#include "content/levels/LevelBuilder.h"

namespace content::levels {

// Sets a fight between two roofs: the player's at 12 m and the enemy's at 9 m, with a street at
// ground level between them. Buildings come first, then the props that stand on them, then cover,
// paths and spawn at the enemy roof's height. The vehicle stays down in the street. The heights
// are held in roof and enemyRoof, and a prop placed with the wrong one would float or sink.
void rooftops(LevelBuilder& b) {
  LevelKit& k = b.kit;
  const float roof = 12.0f, enemyRoof = 9.0f;
  ground(k, asphalt(), {520, 520}, {0, 0, -80});
  // Midway between the two pavements below, whose centres are z -2.6 and -14.6.
  dashes(k, {-90, 0, -8.6f}, {90, 0, -8.6f});
  for (float z : {-2.6f, -14.6f})
    groundStrip(k, concrete({0.6f, 0.59f, 0.56f}), {0, 0, z}, {180.0f, 2.4f}, 0.0f, 0.15f);
  BuildingStyle mine = concreteBlock({40, roof, 17}, b.seed(), {0.68f, 0.66f, 0.6f});
  // This roof gets its ledge from b.front and its unit and hut by hand further down, so the
  // style's own parapet and rooftop are switched off.
  mine.parapet = false;
  mine.rooftop = false;
  building(k, {0, 0, 7.2f}, 0, mine);
  // The enemy block across the street.
  BuildingStyle theirs = brickBlock({60, enemyRoof, 56}, b.seed(), {0.58f, 0.32f, 0.24f});
  // The roof is furnished piece by piece below, at positions the cover spots and paths are laid
  // around.
  theirs.rooftop = false;
  theirs.shopFront = true;
  building(k, {0, 0, -44}, 0, theirs);
  // Follows the block's height, as y does later, so changing enemyRoof lifts props, cover and
  // paths together. The drone heights of 17 and 18 are plain numbers and would stay.
  const float top = enemyRoof;
  roofHut(k, {-14, top, -58}, 0);
  roofHut(k, {10, top, -66}, 180);
  sl::Object* tank = waterTank(k, {18, top, -48}, 2.5f);
  acUnit(k, {-20, top, -36}, 0);
  acUnit(k, {22, top, -30}, 90);
  Shape skylights;
  for (int i = 0; i < 3; ++i) {
    skylights.box(concrete({0.55f, 0.55f, 0.52f}), {-4.0f + 5.0f * static_cast<float>(i), 0.3f, 0}, {3.2f, 0.6f, 4.0f});
    // The pane is 0.2 narrower than its curb both ways, leaving a 0.1 rim. Centred at 0.62 and
    // 0.05 thick, it reaches just above the curb's top at 0.6.
    skylights.box(glass(), {-4.0f + 5.0f * static_cast<float>(i), 0.62f, 0}, {3.0f, 0.05f, 3.8f}, false);
  }
  k.place(skylights, {0, top, -47}, 0, "Skylights");
  antennaMast(k, {26, top, -68}, 9, true);
  // A penthouse, chimney stacks, vents, more units and a billboard fill the roof.
  BuildingStyle pent = brickBlock({14, 4, 7}, b.seed(), {0.5f, 0.3f, 0.24f});
  pent.rooftop = false;
  building(k, {-21, top, -66}, 0, pent);
  for (vec3 p : {vec3(-26, top, -28), vec3(-26, top, -50), vec3(27, top, -46), vec3(2, top, -70)}) {
    Shape stack;
    stack.box(brick({0.5f, 0.3f, 0.24f}), {0, 1.2f, 0}, {0.9f, 2.4f, 0.9f});
    stack.box(concrete(), {0, 2.45f, 0}, {1.1f, 0.1f, 1.1f}, false);
    k.place(stack, p, 0, "Chimney Stack", kObstacle);
  }
  Shape vents;
  // These points have y 0 because the whole shape is placed at top afterwards. Adding top here as
  // well, as the chimney stacks do in their points, would put the vents at 18 m.
  for (vec3 p : {vec3(-6, 0, -36), vec3(-5, 0, -37.5f), vec3(12, 0, -58), vec3(-18, 0, -46)}) {
    vents.cylinder(metal({0.6f, 0.6f, 0.62f}), p, 0.25f, 0.9f, true, 8);
    vents.cone(metal({0.5f, 0.5f, 0.52f}), p + vec3(0, 0.9f, 0), 0.4f, 0.3f, false, 8);
  }
  k.place(vents, {0, top, 0}, 0, "Vents");
  acUnit(k, {24, top, -60}, 90);
  acUnit(k, {24, top, -63}, 90);
  acUnit(k, {-24, top, -40}, 90);
  Shape board;
  for (float x : {-3.5f, 3.5f}) board.rod(paint({0.2f, 0.2f, 0.2f}), {x, 0, 0}, {x, 4.5f, 0}, 0.1f, true, 6);
  // Centred at 6.5 and 4 high, the panel spans 4.5 to 8.5 and so begins where the posts end.
  board.box(paint({0.85f, 0.82f, 0.75f}), {0, 6.5f, 0}, {9.0f, 4.0f, 0.2f});
  // At z 0.11 and 0.02 thick, the coloured fields start at the panel's front face, z 0.1, and
  // stand out from it rather than sharing its plane.
  board.box(paint({0.8f, 0.2f, 0.15f}), {-1.5f, 6.8f, 0.11f}, {4.5f, 2.2f, 0.02f}, false);
  board.box(paint({0.15f, 0.35f, 0.6f}), {2.6f, 5.6f, 0.11f}, {3.0f, 1.2f, 0.02f}, false);
  k.place(board, {25, top, -34}, -25, "Billboard", kObstacle);
  Shape dish;
  dish.mesh(paint({0.85f, 0.85f, 0.85f}), lathe({{0.0f, 0.0f}, {0.5f, 0.08f}, {0.8f, 0.25f}}, 12),
            pose({0, 1.3f, 0}, {-50, 0, 0}));
  dish.rod(paint({0.3f, 0.3f, 0.3f}), {0, 0, 0}, {0, 1.3f, 0}, 0.05f, false, 5);
  k.place(dish, {-10, top, -69}, 20, "Dish");
  // Neighbours: taller blocks either side of the player's building and of the enemy block.
  auto style = [&](vec3 s, uint32_t sd) { return cityStyle(s, sd, b.isNight()); };
  building(k, {-31, 0, 8}, 0, cityStyle({22, 18, 24}, b.seed(), b.isNight()));
  building(k, {31, 0, 8}, 0, cityStyle({22, 15, 24}, b.seed(), b.isNight()));
  // Turned by 90 degrees, the 56 m side runs along z and matches the enemy block's depth, z -16 to
  // -72.
  building(k, {-44, 0, -44}, 90, cityStyle({56, 21, 24}, b.seed(), b.isNight()));
  building(k, {44, 0, -44}, -90, cityStyle({56, 18, 24}, b.seed(), b.isNight()));
  b.skyline(105.0f, -60.0f, 60.0f, 11, {27, 48}, style);
  b.skyline(90.0f, 70.0f, 290.0f, 10, {18, 36}, style);
  for (float x : {-20.0f, 4.0f, 26.0f}) streetLamp(k, {x, 0, -14}, 180, b.isNight());
  car(k, {-8, 0, -11}, 90, Paint::Yellow, false);
  car(k, {14, 0, -6}, -90, Paint::Black, false);
  // The player's roof: the ledge in front, clutter behind.
  b.front(FrontCover::Ledge, roof);
  acUnit(k, {-12, roof, 7}, 180);
  roofHut(k, {10, roof, 9}, 180);

  const float y = top;
  b.spot({-8, y, -24}, Cover::Sandbags);
  // Holds the crates of this cover spot, not one of the acUnit objects.
  sl::Object* ac = b.spot({6, y, -26}, Cover::Crates);
  b.spot({-16, y, -42}, Cover::LowWall);
  b.spot({14, y, -40}, Cover::Sandbags);
  b.spot({-2, y, -56}, Cover::Barrier);
  // The position already includes the roof height, so 1.1 is the height above the roof: {6, 9,
  // -26} gives {5.5, 10.1, -26}.
  b.blocks(ac->position() + vec3(-0.5f, 1.1f, 0), 2, 0);
  b.holes(tank, 2);
  // Found by name because no roofHut result was kept; the name has to match exactly.
  b.holes(k.root()->findChild("Stair Hut"), 3);
  b.paths({{-6, y, -63}, {-9, y, -50}, {-12, y, -34}, {-8, y, -25.5f}},
          {{6, y, -62}, {20, y, -56}, {18, y, -36}, {6, y, -27.5f}});
  b.layout.spawnPoint = {-2, y, -64};
  // A separate point down in the street, since the front itself is 12 m up. The vehicle route
  // below runs at y 0 too, 1 m away in z.
  b.layout.vehiclePlayerPosition = {0, 0, -8};
  b.vehicle({-80, 0, -9}, {-14, 0, -9});
  b.drones({-12, 17, -28}, {12, 18, -36});
}

}  // namespace content::levels
