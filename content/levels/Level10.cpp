// Level 10: industrial park. Factory halls with saw-tooth roofs, chimneys, storage tanks, pipe
// racks over the road, loading bays with trucks and forklifts.
#include "content/levels/LevelBuilder.h"

namespace content::levels {

// Lines a central road with factory halls, adds chimneys, tanks and pipe racks, and closes the
// view with further plants. Cover and walking routes then go along the road between the halls. The
// hall h1 and the barrier spot bar are kept because holes and blocks are attached to them later.
void industrialPark(LevelBuilder& b) {
  LevelKit& k = b.kit;
  ground(k, concrete({0.56f, 0.55f, 0.52f}), {520, 520}, {0, 0, -80});
  groundStrip(k, asphalt(), {0, 0, -45}, {12.0f, 150.0f}, 0.0f, 0.02f);
  // The side road takes z -45 to -55. It fits between the two left halls, which end at z -43 and
  // begin again at z -60.
  groundStrip(k, asphalt(), {-45, 0, -50}, {70.0f, 10.0f}, 0.0f, 0.02f);
  dashes(k, {0, 0, 20}, {0, 0, -115});
  sl::Object* h1 = hall(k, {-26, 0, -28}, 90, {30, 10, 24}, {0.55f, 0.6f, 0.65f}, {0.45f, 0.47f, 0.5f}, true);
  hall(k, {-26, 0, -78}, 90, {36, 12, 24}, {0.65f, 0.62f, 0.55f}, {0.45f, 0.47f, 0.5f}, true);
  hall(k, {26, 0, -40}, -90, {50, 11, 22}, {0.3f, 0.42f, 0.6f}, {0.45f, 0.47f, 0.5f}, true);
  hall(k, {26, 0, -90}, -90, {30, 9, 20}, {0.7f, 0.7f, 0.68f});
  hall(k, {0, 0, -125}, 0, {60, 14, 26}, {0.5f, 0.55f, 0.5f}, {0.45f, 0.47f, 0.5f}, true);
  hall(k, {0, 0, 40}, 180, {50, 10, 20}, {0.6f, 0.6f, 0.6f});
  chimney(k, {-34, 0, -100}, 2.2f, 38, brick({0.55f, 0.3f, 0.22f}), true);
  chimney(k, {40, 0, -112}, 1.8f, 30, concrete(), false);
  storageTank(k, {48, 0, -70}, 6, 12, {0.8f, 0.8f, 0.78f});
  storageTank(k, {-50, 0, -50}, 5, 10, {0.75f, 0.78f, 0.8f});
  // Crosses above the road from x -14 to 14. At a height of 6.5 it passes over the left route's
  // point at z -62.
  pipeRack(k, {-14, 0, -62}, {14, 0, -62}, 6.5f, 3, {0.65f, 0.6f, 0.4f});
  pipeRack(k, {14, 0, -14}, {14, 0, -64}, 6.5f, 2, {0.6f, 0.35f, 0.25f});
  truck(k, {-11, 0, -40}, 180, Paint::Blue, false, false);
  truck(k, {11.5f, 0, -80}, 0, Paint::White, false, false);
  forklift(k, {-9, 0, -18}, 60);
  // The pallets lie 1.3 m apart, from z -50 to -52.6, and i != 1 gives the middle one a different
  // flag from its neighbours.
  for (int i = 0; i < 3; ++i) pallet(k, {-12.5f, 0, -50.0f - 1.3f * static_cast<float>(i)}, 90, i != 1);
  containerStack(k, {11, 0, -24}, 0, 2, b.seed());
  fence(k, {-60, 0, -8}, {-14, 0, -8}, FenceKind::ChainLink);
  // Mirrors the fence before it, leaving x -14 to 14 open in front of the player.
  fence(k, {14, 0, -8}, {60, 0, -8}, FenceKind::ChainLink);
  b.skyline(150.0f, -75.0f, 75.0f, 9, {12, 24}, [&](vec3 s, uint32_t sd) { return concreteBlock(s, sd); });
  // Neighbouring plants beyond the fences on both flanks.
  hall(k, {-62, 0, 10}, 90, {40, 12, 26}, {0.62f, 0.6f, 0.52f}, {0.45f, 0.47f, 0.5f}, true, true);
  hall(k, {-66, 0, -40}, 90, {40, 14, 24}, {0.4f, 0.48f, 0.55f}, {0.45f, 0.47f, 0.5f}, false, true);
  hall(k, {64, 0, 6}, -90, {36, 10, 24}, {0.7f, 0.7f, 0.66f}, {0.45f, 0.47f, 0.5f}, true, true);
  storageTank(k, {70, 0, -30}, 7, 13, {0.82f, 0.82f, 0.8f});
  chimney(k, {80, 0, -10}, 1.6f, 28, brick({0.5f, 0.28f, 0.2f}), false);
  // At x -6.5 the lamps stand half a metre outside the road's edge at x -6, spaced 24 m apart.
  b.lampsAlong(-6.5f, 10, -110, 24, 90);

  b.front(FrontCover::Barrier);
  b.spot({-5, 0, -22}, Cover::Crates);
  sl::Object* bar = b.spot({5, 0, -30}, Cover::Barrier);
  b.spot({-2, 0, -40}, Cover::Crates);
  b.spot({7, 0, -46}, Cover::Hesco);
  b.spot({-7, 0, -60}, Cover::LowWall);
  b.spot({3, 0, -66}, Cover::Crates);
  // A barrier at {5, 0, -30} puts the blocks at {4.6, 1.1, -30}, and they move with it.
  b.blocks(bar->position() + vec3(-0.4f, 1.1f, 0), 2, 0);
  b.holes(h1, 4);
  // The routes keep to x -10.5 to 10.5, clear of the left halls' walls at x -14. They end 1.5 m
  // behind the crates at z -40 and the barrier at z -30.
  b.paths({{-2, 0, -76}, {-8, 0, -72}, {-10.5f, 0, -62}, {-8, 0, -48}, {-2, 0, -41.5f}},
          {{2, 0, -76}, {8, 0, -72}, {10.5f, 0, -56}, {10.5f, 0, -40}, {5, 0, -31.5f}});
  // Lies 2 m behind the first point of both routes, so walkers set off towards the player.
  b.layout.spawnPoint = {0, 0, -78};
  b.vehicle({-72, 0, -50}, {-4, 0, -50});
  b.drones({-8, 10, -32}, {8, 11, -42});
}

}  // namespace content::levels
