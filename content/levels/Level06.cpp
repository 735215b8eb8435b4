// Level 6: forest edge. A meadow with a dirt track running into pine woods, a log cabin, a
// hunter's tower, fallen trunks and boulders; the enemy's trucks come out of the woods.
#include "content/levels/LevelBuilder.h"

namespace content::levels {

// Lays a meadow and its tracks, rings them with blocks of forest, and sets a cabin, a watchtower,
// logs and rocks inside before adding cover and routes. The forest rectangles, side track and
// vehicle route depend on each other's coordinates, so shifting one means checking the rest.
void forestEdge(LevelBuilder& b) {
  LevelKit& k = b.kit;
  ground(k, grass(), {520, 520}, {0, 0, -80});
  groundStrip(k, sand({0.52f, 0.42f, 0.30f}), {0, 0, -40}, {5.0f, 110.0f}, 0.0f, 0.03f);
  // Covers x -68 to -8 around z -62, the same stretch the vehicle drives at the end of the
  // function.
  groundStrip(k, sand({0.52f, 0.42f, 0.30f}), {-38, 0, -62}, {60.0f, 5.0f}, 0.0f, 0.03f);
  // Woods round the meadow, kept clear of the track and the meadow.
  forest(k, b.dice, {-110, -40}, {-32, 30}, 70, TreeKind::Pine, {9, 16});
  // Begins at z -66 while the block before it stops at z -40. The open band between them holds the
  // side track, the two large rocks and the cabin.
  forest(k, b.dice, {-110, -150}, {-42, -66}, 55, TreeKind::Pine, {9, 16});
  forest(k, b.dice, {30, -150}, {110, 30}, 90, TreeKind::Pine, {9, 16});
  forest(k, b.dice, {-30, -150}, {30, -84}, 60, TreeKind::Pine, {10, 17});
  forest(k, b.dice, {-40, 10}, {40, 60}, 40, TreeKind::Broadleaf, {7, 12});
  hills(k, b.dice, {0, 0, -60}, 220.0f, -100.0f, 100.0f, 10, {30, 55}, grass({0.25f, 0.38f, 0.18f}));
  mountain(k, {-60, 0, -300}, 110, 120, rockSurface({0.45f, 0.45f, 0.48f}),
           surface(Pattern::Concrete, {0.95f, 0.95f, 0.97f}, 0.3f));
  mountain(k, {120, 0, -280}, 90, 95, rockSurface({0.45f, 0.45f, 0.48f}),
           surface(Pattern::Concrete, {0.95f, 0.95f, 0.97f}, 0.3f));
  BuildingStyle cabin;
  cabin.size = {10, 3.2f, 7};
  cabin.walls = wood({0.45f, 0.32f, 0.2f});
  cabin.trim = wood({0.35f, 0.25f, 0.16f});
  cabin.windows = glass();
  cabin.door = wood({0.3f, 0.2f, 0.12f});
  cabin.roof = wood({0.3f, 0.24f, 0.18f});
  cabin.roofKind = BuildingStyle::Roof::Gable;
  // Equal to the 3.2 wall height in size, which makes the cabin a single storey. Change both
  // together.
  cabin.floorHeight = 3.2f;
  cabin.windowSpacing = 3.0f;
  cabin.windowWidth = 0.9f;
  cabin.windowHeight = 1.0f;
  sl::Object* hut = building(k, {-22, 0, -46}, 60, cabin);
  watchtower(k, {22, 0, -54}, -30, 6.0f);
  rock(k, {-50, 0, -55}, {7, 5, 6}, 20, true, b.seed());
  rock(k, {-48, 0, -48}, {5, 4, 5}, 70, true, b.seed());
  // Stacks three logs. The first two lie on the ground at z -52 and -52.95; for i = 2 the (i > 1)
  // terms raise the log by 0.45 and put it at z -52.45, resting between them.
  for (int i = 0; i < 3; ++i)
    fallenLog(k,
              {-18.0f, 0.45f * static_cast<float>(i > 1),
               -52 - 0.95f * static_cast<float>(i % 2) - 0.45f * static_cast<float>(i > 1)},
              60, 3.5f, 0.45f);
  rock(k, {16, 0, -18}, {3, 2, 2.5f}, 10, false, b.seed());
  rock(k, {-14, 0, -72}, {4, 2.5f, 3}, 40, false, b.seed());
  // With the next fence this leaves x -8 to 8 open, so the view up the track stays free.
  fence(k, {-30, 0, -8}, {-8, 0, -8}, FenceKind::Wooden, 1.2f);
  fence(k, {8, 0, -8}, {30, 0, -8}, FenceKind::Wooden, 1.2f);
  for (int i = 0; i < 6; ++i)
    tree(k, {b.dice.range(-28, 28), 0, b.dice.range(-74, -60)}, TreeKind::Bush, 1.4f, b.seed());

  b.front(FrontCover::Stone);
  b.spot({-6, 0, -20}, Cover::Log);
  sl::Object* r1 = b.spot({6, 0, -26}, Cover::Rock);
  b.spot({-10, 0, -36}, Cover::Rock);
  b.spot({5, 0, -44}, Cover::Log);
  b.spot({-3, 0, -55}, Cover::Crates);
  b.spot({12, 0, -60}, Cover::Sandbags);
  // These blocks lie on the track itself, at fixed points on the ground and nearer the player than
  // the first cover at z -20. Nothing ties them to an object.
  b.blocks({-0.5f, 0, -12}, 1, 20);
  b.blocks({1.2f, 0, -16}, 1, -40);
  b.holes(hut, 3);
  b.holes(r1, 1);
  // The routes end 1.8 m behind the rocks at z -36 and z -26.
  b.paths({{-4, 0, -70}, {-10, 0, -66}, {-12, 0, -48}, {-10.5f, 0, -37.8f}},
          {{4, 0, -70}, {10, 0, -68}, {9, 0, -52}, {6, 0, -27.8f}});
  b.layout.spawnPoint = {0, 0, -72};
  b.vehicle({-68, 0, -62}, {-8, 0, -62});
  b.drones({-12, 10, -32}, {12, 11, -40});
}

}  // namespace content::levels
