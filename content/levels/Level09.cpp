// Level 9: bridge checkpoint at night. A concrete arch bridge over a river gorge, a checkpoint
// of booths, boom barriers and barrier chicanes on it and on the far bank, under flood lights.
#include "content/levels/LevelBuilder.h"

namespace content::levels {

// Cuts a gorge between two banks, spans it with a walled bridge, and builds the checkpoint on the
// far side. Three heights carry the layout: banks and deck at 0, water at -6.5, river bed at -9.
// The player's front is on the near bank, the spawn point on the far one, and both paths cross the
// bridge, so their points must stay between its walls.
void bridgeCheckpoint(LevelBuilder& b) {
  LevelKit& k = b.kit;
  const MaterialPtr bank = grass({0.28f, 0.36f, 0.2f});
  ground(k, bank, {520, 240}, {0, 0, 106});   // near bank: z > -14
  ground(k, bank, {520, 240}, {0, 0, -180});  // far bank: z < -60
  // Spans z -7 to -67, past both bank edges, so no hole shows at the foot of the walls.
  ground(k, rockSurface({0.36f, 0.34f, 0.3f}), {520, 60}, {0, -9, -37});
  // Reaches 1 m under each bank, to z -13 and -61, and lies 2.5 m above the bed.
  waterSurface(k, {0, -6.5f, -37}, {520, 48}, {0.08f, 0.16f, 0.22f});
  // The gorge's walls under both banks.
  Shape walls;
  // Centred at -4.5 and 9 high, the wall fills the drop from bank to bed. Its outer face is at z
  // -14, flush with the near bank's edge.
  walls.box(rockSurface({0.4f, 0.38f, 0.34f}), {0, -4.5f, -15.5f}, {520, 9, 3}, true);
  walls.box(rockSurface({0.4f, 0.38f, 0.34f}), {0, -4.5f, -58.5f}, {520, 9, 3}, true);
  k.place(walls, {0, 0, 0}, 0, "Gorge");
  // Rests 2 m on each bank, whose edges are at z -14 and -60. The last argument matches the level
  // of the bed.
  bridge(k, {0, 0, -12}, {0, 0, -62}, 14, -9);
  for (float x : {-6.8f, 6.8f}) lowWall(k, {x, 0, -37}, 90, 50, concrete({0.6f, 0.6f, 0.57f}));
  for (float z : {-18.0f, -37.0f, -56.0f}) streetLamp(k, {-6.4f, 0, z}, 90, true);
  for (float z : {-25.0f, -50.0f}) streetLamp(k, {6.4f, 0, z}, -90, true);
  // The checkpoint on the far bank.
  guardBooth(k, {-11.5f, 0, -66}, 0);
  guardBooth(k, {8, 0, -78}, 180);
  boomBarrier(k, {-6.5f, 0, -64}, 0, 6);
  // Turned the other way and 16 m behind the first. That one reaches from x -6.5 to -0.5, this one
  // from 6.5 to 0.5, so a way through has to weave between them.
  boomBarrier(k, {6.5f, 0, -80}, 180, 6);
  sl::Object* office = building(k, {-22, 0, -80}, 90, concreteBlock({16, 6, 10}, b.seed(), {0.6f, 0.62f, 0.55f}));
  building(k, {54, 0, -63}, 0, concreteBlock({9, 6, 6}, b.seed(), {0.55f, 0.55f, 0.5f}));
  bunker(k, {22, 0, -86}, -20, {8, 2.6f, 6});
  for (vec3 p : {vec3(-10, 0, -64), vec3(10, 0, -64), vec3(-10, 0, -10), vec3(10, 0, -10)})
    floodLight(k, p, p.x < 0 ? 15.0f : -15.0f, true);
  truck(k, {-8, 0, -95}, 10, Paint::Olive, true, false);
  truck(k, {12, 0, -98}, -5, Paint::Olive, false, false);
  b.streetRow(
      -1, -30.0f, -64.0f, -150.0f, {}, [&](vec3 s, uint32_t sd) { return houseStyle(s, sd, true); }, {6, 12}, {9, 11},
      {10, 14}, true);
  // Starts at z -76, further back than the left row, which leaves the vehicle's line at z -74
  // clear.
  b.streetRow(
      1, 30.0f, -76.0f, -150.0f, {}, [&](vec3 s, uint32_t sd) { return houseStyle(s, sd, true); }, {6, 12}, {9, 11},
      {10, 14}, true);
  forest(k, b.dice, {-120, -130}, {-45, -90}, 30, TreeKind::Pine, {9, 14});
  forest(k, b.dice, {45, -140}, {120, -80}, 30, TreeKind::Pine, {9, 14});
  forest(k, b.dice, {-120, -6}, {-20, 40}, 30, TreeKind::Pine, {9, 14});
  forest(k, b.dice, {20, -6}, {120, 40}, 30, TreeKind::Pine, {9, 14});
  hills(k, b.dice, {0, 0, -60}, 200.0f, -110.0f, 110.0f, 10, {30, 60}, grass({0.2f, 0.28f, 0.16f}));
  barrier(k, {-9, 0, -4}, 0, 3);

  b.front(FrontCover::Barrier);
  b.spot({-4, 0, -22}, Cover::Barrier);
  sl::Object* sb = b.spot({3.5f, 0, -30}, Cover::Sandbags);
  b.spot({-3, 0, -42}, Cover::Barrier);
  b.spot({3, 0, -50}, Cover::Crates);
  b.spot({-9, 0, -72}, Cover::Sandbags);
  b.spot({7, 0, -70}, Cover::Hesco);
  // Half-height and forward offsets suit sandbags: {3.5, 0, -30} gives {3.2, 1.15, -29.15}.
  b.blocks(sb->position() + vec3(-0.3f, 1.15f, 0.85f), 2, 0);
  b.holes(office, 4);
  // On the bridge the points keep within 5.5 of the centre line, inside the walls at x 6.8 on
  // either side.
  b.paths({{-2, 0, -86}, {-3, 0, -70}, {-5, 0, -58}, {-5.5f, 0, -47}, {-3, 0, -43.5f}},
          {{2, 0, -86}, {3.5f, 0, -74}, {5.5f, 0, -58}, {5.5f, 0, -36}, {3.5f, 0, -31.5f}});
  b.layout.spawnPoint = {0, 0, -88};
  b.vehicle({62, 0, -74}, {12, 0, -74});
  b.drones({-10, 9, -34}, {10, 10, -42});
}

}  // namespace content::levels
