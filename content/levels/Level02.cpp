// Level 2: container port. Lanes between stacks of containers, gantry cranes on the quay to the
// right and a container ship at berth; the player covers behind a low quay wall.
#include "content/levels/LevelBuilder.h"

namespace content::levels {

void containerPort(LevelBuilder& b) {
  LevelKit& k = b.kit;
  ground(k, concrete({0.58f, 0.57f, 0.54f}), {260, 520}, {-70, 0, -80});
  waterSurface(k, {160, -1.6f, -80}, {200, 520});
  Shape quay;
  quay.box(concrete({0.5f, 0.49f, 0.46f}), {0, -1.4f, 0}, {1.0f, 2.8f, 520.0f}, true);
  k.place(quay, {60.5f, 0, -80}, 0, "Quay Wall");
  for (float z = 20; z > -180; z -= 12) {
    Shape bollard;
    bollard.cylinder(paint({0.15f, 0.15f, 0.15f}), {0, 0, 0}, 0.25f, 0.7f, true, 8);
    k.place(bollard, {59.3f, 0, z}, 0, "Bollard");
  }
  for (float x : {-8.0f, 8.0f}) dashes(k, {x, 0, 10}, {x, 0, -120}, 6, 2, 0.15f, {0.9f, 0.75f, 0.1f});

  b.front(FrontCover::LowWall, 0.0f, concrete({0.62f, 0.6f, 0.56f}));
  // Blocks of stacks either side of the main lane, with a cross lane at z = -66.
  for (int side : {-1, 1}) {
    for (int col = 0; col < 3; ++col) {
      const float x = static_cast<float>(side) * (10.6f + 2.7f * static_cast<float>(col));
      for (float zc : {-20.0f, -33.0f, -46.0f}) containerStack(k, {x, 0, zc}, 90, 1 + b.dice.below(3), b.seed(), true);
    }
    for (int col = 0; col < 4; ++col) {
      const float x = static_cast<float>(side) * (10.6f + 2.7f * static_cast<float>(col));
      for (float zc : {-82.0f, -95.0f}) containerStack(k, {x, 0, zc}, 90, 2 + b.dice.below(2), b.seed(), true);
    }
  }
  for (float x : {-3.0f, 3.0f}) containerStack(k, {x, 0, -84}, 90, 2, b.seed(), true);
  containerStack(k, {-12, 0, -8}, 0, 1, b.seed(), false);
  // Far stacks on both flanks and a warehouse row behind.
  for (float zc = -10; zc > -110; zc -= 13) {
    if (zc < -57 && zc > -70) continue;  // the cross lane
    containerStack(k, {-30, 0, zc}, 90, 2 + b.dice.below(3), b.seed(), true);
    containerStack(k, {30, 0, zc}, 90, 1 + b.dice.below(3), b.seed(), true);
  }
  hall(k, {-55, 0, -60}, 90, {60, 12, 24}, {0.55f, 0.58f, 0.6f}, {0.45f, 0.47f, 0.5f}, false, true);
  hall(k, {0, 0, -130}, 0, {70, 14, 24}, {0.25f, 0.35f, 0.55f}, {0.45f, 0.47f, 0.5f});
  hall(k, {-20, 0, 40}, 180, {40, 10, 20}, {0.6f, 0.6f, 0.58f});
  gantryCrane(k, {50, 0, -40}, -90, 32, {0.85f, 0.6f, 0.1f});
  gantryCrane(k, {50, 0, -90}, -90, 32, {0.8f, 0.2f, 0.12f});
  // The ship at berth: hull, deck stacks and a bridge house.
  Shape ship;
  const MaterialPtr hull = paint({0.15f, 0.2f, 0.3f});
  ship.box(hull, {0, 4.0f, 0}, {24.0f, 11.0f, 140.0f});
  ship.box(paint({0.55f, 0.15f, 0.12f}), {0, -1.0f, 0}, {24.1f, 1.2f, 140.1f}, false);
  for (int i = 0; i < 9; ++i)
    for (int j = 0; j < 3; ++j)
      ship.box(corrugated(paintColor(static_cast<Paint>((i * 3 + j) % 9))),
               {-7.0f + 7.0f * static_cast<float>(j), 9.5f + 1.3f * static_cast<float>((i + j) % 3),
                -55.0f + 12.5f * static_cast<float>(i)},
               {6.5f, 2.6f + 2.6f * static_cast<float>((i + j) % 3), 12.0f}, false);
  ship.box(paint({0.9f, 0.9f, 0.88f}), {0, 16.0f, 60.0f}, {20.0f, 14.0f, 10.0f});
  ship.box(glass(), {0, 21.0f, 54.9f}, {18.0f, 1.5f, 0.1f}, false);
  k.place(ship, {78, -1.6f, -70}, 0, "Ship");
  hills(k, b.dice, {0, 0, -60}, 260.0f, -80.0f, 40.0f, 9, {25, 45}, grass({0.36f, 0.45f, 0.3f}));

  sl::Object* c1 = b.spot({-4, 0, -21}, Cover::Crates);
  b.spot({4, 0, -31}, Cover::Barrier);
  b.spot({-3, 0, -43}, Cover::Sandbags);
  b.spot({5, 0, -53}, Cover::Crates);
  b.spot({-5, 0, -58}, Cover::Barrier);
  forklift(k, {6.5f, 0, -16}, -30);
  // A lorry with a container on its trailer, parked along the stacks, and lighting masts.
  truck(k, {-7.2f, 0, -74}, 180, Paint::Blue, false, false);
  container(k, {-7.2f, 1.3f, -75}, 90, Paint::Orange);
  for (float z : {-26.0f, -72.0f}) {
    Shape mast;
    mast.rod(metal({0.6f, 0.6f, 0.6f}), {0, 0, 0}, {0, 22, 0}, 0.25f, true, 8);
    mast.box(paint({0.25f, 0.25f, 0.25f}), {0, 22.3f, 0}, {3.0f, 0.6f, 0.6f}, false);
    mast.box(b.isNight() ? glow({1.0f, 0.95f, 0.8f}) : paint({0.85f, 0.85f, 0.8f}), {0, 22.0f, 0.31f},
             {2.8f, 0.4f, 0.02f}, false);
    k.place(mast, {9.2f, 0, z}, 180, "Light Mast");
  }
  pallet(k, {-7, 0, -30}, 10, true);
  barrelGroup(k, {7.5f, 0, -38}, 0, 4, Paint::Orange, b.seed());
  b.blocks(c1->position() + vec3(-0.9f, 1.1f, 0), 2, 0);
  b.holes(c1, 3);
  b.holes(b.kit.root()->findChild("Hall"), 3);
  for (float z : {-5.0f, -60.0f}) floodLight(k, {-8.5f, 0, z}, 0, b.isNight());
  b.paths({{-2, 0, -68}, {-7, 0, -62}, {-7, 0, -48}, {-3, 0, -44.5f}},
          {{2, 0, -68}, {7.5f, 0, -60}, {8, 0, -44}, {4, 0, -32.5f}});
  b.layout.spawnPoint = {0, 0, -70};
  b.vehicle({-62, 0, -66}, {-4, 0, -66});
  b.drones({-7, 10, -30}, {7, 11, -40});
}

}  // namespace content::levels
