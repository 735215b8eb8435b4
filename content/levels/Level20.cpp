// Level 20: the capital at night. A wide boulevard of tall lit blocks leading to a domed palace,
// an obelisk, barricades and burning wrecks; vehicles cross from the avenue on the right.
#include "content/levels/LevelBuilder.h"

namespace content::levels {

// Stacks the boulevard in bands outward from the middle: roadway to x 15, raised pavement to 23,
// then the building fronts. The rows, single block and both skylines share one style function with
// more lit windows than cityStyle() gives. Wrecks and barricades fill the roadway, and the plaza,
// obelisk and palace close the far end.
void capital(LevelBuilder& b) {
  LevelKit& k = b.kit;
  ground(k, asphalt({0.24f, 0.24f, 0.25f}), {520, 520}, {0, 0, -80});
  for (float x : {-19.0f, 19.0f})
    groundStrip(k, concrete({0.62f, 0.6f, 0.56f}), {x, 0, -50}, {8.0f, 160.0f}, 0.0f, 0.15f);
  groundStrip(k, surface(Pattern::Brick, {0.6f, 0.58f, 0.54f}, 2.0f), {0, 0, -100}, {60.0f, 30.0f}, 0.0f, 0.03f);
  // Stops at z -84, 1 m before the plaza begins.
  for (float x : {-7.5f, 7.5f}) dashes(k, {x, 0, 20}, {x, 0, -84}, 4, 4, 0.15f);
  auto style = [&](vec3 s, uint32_t sd) {
    BuildingStyle st = cityStyle(s, sd, true);
    st.litChance = 0.45f;
    return st;
  };
  // The heights start at 18, above the 15 m limit for shop fronts in cityStyle(), so neither
  // boulevard row gets any.
  b.streetRow(-1, -23.0f, 30.0f, -90.0f, {{-43.0f, -57.0f}}, style, {18, 30}, {14, 20}, {14, 22});
  b.streetRow(1, 23.0f, 30.0f, -90.0f, {{-43.0f, -57.0f}}, style, {18, 33}, {14, 20}, {14, 22});
  palace(k, {0, 0, -132}, 0, {70, 16, 24}, true);
  monument(k, {0, 0, -96}, 22);
  building(k, {0, 0, 50}, 180, style({44, 24, 14}, b.seed()));
  // Closes the view through the left-hand gap: a single 20 m frontage from z -40 to -60 behind the
  // 14 m opening. The right-hand gap stays open for the vehicle at z -50.
  b.streetRow(-1, -60.0f, -40.0f, -60.0f, {}, style, {15, 24}, {12, 12}, {20, 20}, true);
  b.skyline(150.0f, -70.0f, 70.0f, 12, {36, 66}, style);
  // 180 degrees is straight behind the player, so this arc fills in the city at the back.
  b.skyline(120.0f, 100.0f, 260.0f, 8, {30, 50}, style);
  for (float x : {-16.0f, 16.0f}) b.lampsAlong(x, 20, -90, 16, x < 0 ? 90.0f : -90.0f);
  for (float z : {-10.0f, -70.0f}) {
    flagPole(k, {-16, 0, z}, {0.75f, 0.12f, 0.1f}, 10);
    flagPole(k, {16, 0, z}, {0.75f, 0.12f, 0.1f}, 10);
  }
  // Burning wrecks.
  for (vec3 p : {vec3(-9, 0, -16), vec3(12, 0, -64)}) {
    car(k, p, 30, Paint::Black, true);
    Shape fire;
    fire.ball(glow({1.0f, 0.45f, 0.1f}), {0, 1.6f, 0}, {0.9f, 0.7f, 1.4f}, false, true);
    fire.ball(glow({1.0f, 0.75f, 0.3f}), {0, 1.9f, 0.3f}, {0.5f, 0.6f, 0.7f}, false, true);
    // Uses the wreck's position and yaw of 30, so the flames, longer along z, line up with the
    // car.
    k.place(fire, p, 30, "Fire");
  }
  truck(k, {-14, 0, -88}, 160, Paint::Olive, true, true);
  sl::Object* bus = truck(k, {10, 0, -30}, -170, Paint::Yellow, false, true);

  b.front(FrontCover::Barrier);
  b.spot({-6, 0, -24}, Cover::Barrier);
  b.spot({7, 0, -38}, Cover::Wreck);
  sl::Object* sb = b.spot({-9, 0, -40}, Cover::Sandbags);
  b.spot({4, 0, -64}, Cover::Barrier);
  b.spot({-4, 0, -62}, Cover::Hesco);
  b.spot({12, 0, -72}, Cover::Crates);
  b.blocks(sb->position() + vec3(-0.3f, 1.15f, 0), 2, 0);
  b.holes(bus, 2);
  // Looked up by name, unlike the truck above, so the result depends on what findChild() picks
  // among the buildings placed so far.
  b.holes(k.root()->findChild("Building"), 4);
  b.paths({{-2, 0, -84}, {-9, 0, -78}, {-12, 0, -60}, {-10, 0, -41.5f}},
          {{2, 0, -84}, {8, 0, -76}, {10, 0, -60}, {4, 0, -65.5f}});
  b.layout.spawnPoint = {0, 0, -86};
  b.vehicle({72, 0, -50}, {10, 0, -50});
  b.drones({-12, 12, -32}, {12, 13, -42});
}

}  // namespace content::levels
