// Level 17: mountain outpost. Snowy peaks all round; the outpost stands on a rock shelf 3 m above
// the player's boulder line, with bunkers, sandbags, a log hut and a radio mast.
#include "content/levels/LevelBuilder.h"

namespace content::levels {

// Builds a two-level field: ground at 0 near the player and a slab top at 3 from z -34 back. What
// stands on the slab takes its height from y, so raising the shelf carries the bunkers, cover,
// paths and spawn point with it. The drones' heights are written as plain world values and do not
// follow. Rock faces, mountains and woods draw from the same dice, so their order affects how they
// look.
void mountainOutpost(LevelBuilder& b) {
  LevelKit& k = b.kit;
  const float shelf = 3.0f;
  const MaterialPtr snow = surface(Pattern::Concrete, {0.95f, 0.95f, 0.97f}, 0.3f);
  const MaterialPtr rockGrey = rockSurface({0.46f, 0.46f, 0.48f});
  ground(k, grass({0.36f, 0.42f, 0.26f}), {520, 520}, {0, 0, -80});
  // The shelf: a raised slab with a faceted rock face toward the player.
  Shape slab;
  // Centred at half its height, so the top is exactly at shelf. In z it runs from -34 to -96 and
  // in x from -40 to 40, the edges that the rock face and the ramp rely on.
  slab.box(grass({0.38f, 0.42f, 0.28f}), {0, shelf * 0.5f, -65}, {80, shelf, 62});
  const MaterialPtr rockWarm = rockSurface({0.52f, 0.48f, 0.42f});
  // The step is random, so the number of rocks varies, and each step moves the dice for what
  // follows.
  for (float x = -39; x <= 39; x += b.dice.range(3.0f, 5.5f)) {
    // A full-height rock, h = 3, is centred at 1.35 with a vertical radius of 2.25. It reaches
    // from -0.9 to 3.6, so it hides the slab's edge and stands slightly above it.
    const float h = b.dice.range(0.6f, 1.0f) * shelf;
    slab.ball(b.dice.chance(0.5f) ? rockGrey : rockWarm, {x, h * 0.45f, -34.2f + b.dice.range(-0.4f, 0.6f)},
              {b.dice.range(2.2f, 3.8f), h * 0.75f, b.dice.range(1.4f, 2.2f)}, false, true,
              {b.dice.range(-12, 12), b.dice.range(0, 360), b.dice.range(-12, 12)});
  }
  for (int i = 0; i < 8; ++i)
    slab.ball(rockWarm, {b.dice.range(-36, 36), 0.2f, b.dice.range(-32.5f, -31.0f)}, vec3(b.dice.range(0.4f, 0.9f)),
              false, true, {0, b.dice.range(0, 360), 0});
  k.place(slab, {0, 0, 0}, 0, "Rock Shelf", kObstacle);
  // A ramp up the left end, where the outpost's track comes down.
  k.placeOwn(Shape().mesh(grass({0.38f, 0.42f, 0.28f}), extrusion({{0.0f, 0.0f}, {14.0f, 0.0f}, {0.0f, shelf}}, 8.0f),
                          pose({-40, 0, -50}, {0, 180, 0}), true),
             {0, 0, 0}, 0, "Ramp");
  for (vec3 p : {vec3(-150, 0, -260), vec3(-30, 0, -300), vec3(90, 0, -280), vec3(200, 0, -200), vec3(-220, 0, -170),
                 vec3(230, 0, -60), vec3(-240, 0, -40)})
    mountain(k, p, b.dice.range(70, 110), b.dice.range(90, 150), rockGrey, snow);
  hills(k, b.dice, {0, 0, -60}, 150.0f, -100.0f, 100.0f, 9, {20, 40}, grass({0.3f, 0.38f, 0.22f}));
  forest(k, b.dice, {-110, -30}, {-45, 30}, 40, TreeKind::Pine, {8, 14});
  forest(k, b.dice, {45, -30}, {110, 30}, 40, TreeKind::Pine, {8, 14});
  forest(k, b.dice, {-90, -140}, {90, -100}, 45, TreeKind::Pine, {8, 14}, shelf);
  // The outpost.
  const float y = shelf;
  sl::Object* bk = bunker(k, {-14, y, -74}, 10, {10, 3, 7});
  bunker(k, {16, y, -80}, -15, {8, 2.6f, 6});
  // Filled in by hand and not by a style helper, so the fields not set here keep their defaults
  // and no seed is involved.
  BuildingStyle hut;
  hut.size = {8, 3, 6};
  hut.walls = wood({0.42f, 0.3f, 0.2f});
  hut.trim = wood({0.32f, 0.23f, 0.15f});
  hut.windows = glass();
  hut.door = wood({0.3f, 0.2f, 0.12f});
  hut.roof = corrugated({0.35f, 0.37f, 0.36f});
  hut.roofKind = BuildingStyle::Roof::Shed;
  hut.windowWidth = 0.8f;
  building(k, {22, y, -56}, -90, hut);
  antennaMast(k, {-24, y, -86}, 18, false);
  watchtower(k, {28, y, -40}, -30, 4.5f);
  flagPole(k, {0, y, -84}, {0.75f, 0.15f, 0.12f});
  // This rock and the next stay at height 0, because they stand in front of the shelf's face at z
  // -34.
  rock(k, {-12, 0, -16}, {4, 2.5f, 3}, 30, false, b.seed(), rockGrey);
  rock(k, {14, 0, -24}, {3, 2, 3}, 70, false, b.seed(), rockGrey);

  b.front(FrontCover::Stone);
  b.spot({-6, 0, -20}, Cover::Rock);
  b.spot({6, 0, -26}, Cover::Log);
  // From here on the spots use y. coverAt() ignores the height difference to the player, so these
  // sandbags move 0.85 m toward the player and stay at 3.
  sl::Object* sb = b.spot({-8, y, -40}, Cover::Sandbags);
  b.spot({6, y, -42}, Cover::Sandbags);
  b.spot({-2, y, -54}, Cover::Hesco);
  b.spot({12, y, -62}, Cover::Rock);
  // 1.15 is the height of the sandbags coverAt() builds.
  b.blocks(sb->position() + vec3(-0.3f, 1.15f, 0), 2, 0);
  b.holes(bk, 3);
  b.paths({{-2, y, -78}, {-8, y, -66}, {-14, y, -50}, {-8, y, -41.5f}},
          {{2, y, -78}, {8, y, -70}, {10, y, -50}, {6, y, -43.5f}});
  b.layout.spawnPoint = {0, y, -80};
  b.vehicle({-34, y, -80}, {-8, y, -62});
  b.drones({-10, 12, -32}, {10, 13, -42});
}

}  // namespace content::levels
