// Level 15: oil refinery. Storage tanks, distillation columns, pipe racks and a flare stack on
// oily concrete; enemy trucks come round the big tank on the right.
#include "content/levels/LevelBuilder.h"

namespace content::levels {

// Places the tanks by hand around two road strips, then adds columns, pipe racks and fences in
// small loops. Most positions depend on a neighbour: the flame on its stack, the big tank on the
// side road, the lamps on the edge of the main road. The big tank and the office are kept by
// pointer so that holes() can mark them after the cover is set up.
void oilRefinery(LevelBuilder& b) {
  LevelKit& k = b.kit;
  ground(k, concrete({0.52f, 0.5f, 0.46f}), {520, 520}, {0, 0, -80});
  groundStrip(k, asphalt(), {0, 0, -50}, {10.0f, 150.0f}, 0.0f, 0.02f);
  // Covers x 6 to 66 and z -45 to -53, the lane the vehicle drives in on.
  groundStrip(k, asphalt(), {36, 0, -49}, {60.0f, 8.0f}, 0.0f, 0.02f);
  // With a radius of 8 the tank reaches z -44, which leaves 1 m between it and the side road.
  sl::Object* tk = storageTank(k, {47, 0, -36}, 8, 14, {0.85f, 0.85f, 0.82f});
  storageTank(k, {-30, 0, -30}, 9, 13, {0.8f, 0.8f, 0.78f});
  storageTank(k, {-32, 0, -62}, 7, 11, {0.78f, 0.62f, 0.3f});
  storageTank(k, {34, 0, -80}, 10, 15, {0.85f, 0.85f, 0.82f});
  storageTank(k, {-60, 0, -45}, 8, 12, {0.8f, 0.8f, 0.78f});
  // Steps right by 6.5 m while z and radius alternate: heights run 24, 30, 36, 42 and every second
  // column is thicker and 4 m further back.
  for (int i = 0; i < 4; ++i)
    column(k, {-14.0f + 6.5f * static_cast<float>(i), 0, -96.0f - 4.0f * static_cast<float>(i % 2)},
           1.6f + 0.3f * static_cast<float>(i % 2), 24.0f + 6.0f * static_cast<float>(i));
  chimney(k, {20, 0, -110}, 1.0f, 40, metal({0.55f, 0.55f, 0.55f}), false);
  Shape flame;
  flame.ball(glow({1.0f, 0.55f, 0.15f}), {0, 1.5f, 0}, {1.2f, 2.2f, 1.2f}, false, true);
  flame.ball(glow({1.0f, 0.85f, 0.4f}), {0, 1.0f, 0}, {0.6f, 1.2f, 0.6f}, false, true);
  // The y of 40 is the height of the chimney above and x and z match it, so the two move together.
  // The outer ball reaches 0.7 below this point, which sinks the flame into the stack's mouth.
  k.place(flame, {20, 40, -110}, 0, "Flare");
  pipeRack(k, {-20, 0, -82}, {22, 0, -82}, 5.5f, 4, {0.7f, 0.65f, 0.45f});
  pipeRack(k, {-16, 0, -20}, {-16, 0, -80}, 5.0f, 3, {0.6f, 0.6f, 0.62f});
  pipeRack(k, {16, 0, -14}, {16, 0, -44}, 5.0f, 2, {0.75f, 0.3f, 0.2f});
  sl::Object* office = building(k, {-36, 0, -90}, 45, concreteBlock({16, 6, 10}, b.seed()));
  for (int i = 0; i < 3; ++i)
    barrelGroup(k, {10.0f + 1.8f * static_cast<float>(i), 0, -58}, 0, 4, i == 1 ? Paint::Red : Paint::Blue, b.seed());
  truck(k, {-13, 0, -52}, 175, Paint::White, false, false);
  // Together with the next fence this leaves x -10 to 10 open, wider than the 15 m front cover, so
  // the view down the road stays free.
  fence(k, {-70, 0, -6}, {-10, 0, -6}, FenceKind::ChainLink);
  fence(k, {10, 0, -6}, {70, 0, -6}, FenceKind::ChainLink);
  hills(k, b.dice, {0, 0, -60}, 230.0f, -110.0f, 110.0f, 10, {20, 40}, sand({0.7f, 0.6f, 0.45f}));
  storageTank(k, {-58, 0, -8}, 9, 13, {0.85f, 0.85f, 0.82f});
  storageTank(k, {66, 0, -4}, 8, 12, {0.8f, 0.8f, 0.78f});
  storageTank(k, {76, 0, -70}, 9, 14, {0.78f, 0.62f, 0.3f});
  for (int i = 0; i < 3; ++i)
    column(k, {-52.0f - 6.0f * static_cast<float>(i), 0, -78.0f + 5.0f * static_cast<float>(i)}, 1.4f,
           20.0f + 5.0f * static_cast<float>(i));
  pipeRack(k, {30, 0, -10}, {80, 0, -10}, 5.0f, 3, {0.65f, 0.62f, 0.5f});
  // Half a metre outside the road's left edge at -5. Lamps stand at z -12, -37, -62 and -87.
  b.lampsAlong(-5.5f, -12, -100, 25, 90);

  b.front(FrontCover::Barrier);
  b.spot({-5, 0, -22}, Cover::Barrier);
  b.spot({6, 0, -28}, Cover::Sandbags);
  sl::Object* cr = b.spot({-9, 0, -38}, Cover::Crates);
  b.spot({4, 0, -42}, Cover::Hesco);
  b.spot({-4, 0, -60}, Cover::Barrier);
  b.spot({8, 0, -66}, Cover::Crates);
  b.blocks(cr->position() + vec3(-0.5f, 1.1f, 0), 2, 0);
  b.holes(tk, 3);
  b.holes(office, 2);
  // The ends lie 1.5 m behind the crates at (-9, -38) and the gabions at (4, -42).
  b.paths({{-2, 0, -76}, {-8, 0, -72}, {-10, 0, -50}, {-9, 0, -39.5f}},
          {{2, 0, -76}, {4, 0, -68}, {5, 0, -56}, {4, 0, -43.5f}});
  b.layout.spawnPoint = {0, 0, -78};
  b.vehicle({66, 0, -52}, {10, 0, -49});
  b.drones({-10, 11, -30}, {10, 12, -40});
}

}  // namespace content::levels
