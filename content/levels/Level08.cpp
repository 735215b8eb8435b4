// Level 8: rail yard at sunset. Parallel tracks with box and tank wagons, a brick shed, a
// signal box, a water tower and a footbridge; the soldiers hold the middle of the yard.
#include "content/levels/LevelBuilder.h"

namespace content::levels {

// Sets out parallel tracks, stands wagons on them, and frames the yard with sheds, a footbridge
// and masts. The fight takes place in the lane between the inner tracks at x -15 and 15, where all
// the cover and paths lie. The shed, water tank and first crate spot are kept in variables for the
// holes and blocks that need them.
void railYard(LevelBuilder& b) {
  LevelKit& k = b.kit;
  ground(k, surface(Pattern::Sand, {0.52f, 0.49f, 0.45f}, 2.0f), {520, 520}, {0, 0, -80});
  // The wagons below repeat these x values by hand, so a track that moves leaves its wagons behind
  // unless they are moved too.
  for (float x : {-22.0f, -15.0f, 15.0f, 22.0f}) railTrack(k, {x, 0, -60}, 0, 200);
  railTrack(k, {-8.5f, 0, -100}, 0, 60);
  // Wagons, with a gap in the west lines where the crossing is.
  for (float z : {-12.0f, -28.0f}) boxWagon(k, {-22, 0.2f, z}, 0, Paint::Brown);
  // The box wagons jump from z -28 to -70 and the tankers beside them from -31 to -74, which opens
  // the crossing.
  for (float z : {-70.0f, -86.0f}) boxWagon(k, {-22, 0.2f, z}, 0, Paint::Red);
  for (float z : {-18.0f, -31.0f}) tankerWagon(k, {-15, 0.2f, z}, 0, Paint::Black);
  tankerWagon(k, {-15, 0.2f, -74}, 0, Paint::White);
  // The colour changes at z -40: the wagons at -20 and -36 are blue, those at -52 and -68 brown.
  for (float z : {-20.0f, -36.0f, -52.0f, -68.0f}) boxWagon(k, {22, 0.2f, z}, 0, z > -40 ? Paint::Blue : Paint::Brown);
  for (float z : {-30.0f, -43.0f}) tankerWagon(k, {15, 0.2f, z}, 0, Paint::Grey);
  boxWagon(k, {-8.5f, 0.2f, -96}, 0, Paint::Green);
  sl::Object* shed = hall(k, {-44, 0, -60}, 90, {60, 10, 18}, {0.55f, 0.3f, 0.22f}, {0.35f, 0.3f, 0.28f});
  b.holes(shed, 3);
  building(k, {40, 0, -36}, -90, brickBlock({14, 6, 8}, b.seed()));
  sl::Object* tower = waterTank(k, {36, 0, -80}, 9);
  b.holes(tower, 1);
  bridge(k, {-30, 7, -110}, {30, 7, -110}, 4, 0);
  for (float x : {-30.0f, 30.0f}) {
    Shape stairs;
    // Centred at 3.5 and 7 high, the block tops out at the 7 m given for the bridge's ends.
    stairs.box(concrete(), {0, 3.5f, 0}, {4, 7, 4});
    k.place(stairs, {x, 0, -110}, 0, "Footbridge Stairs");
  }
  // Gives five pairs, at z -5, -30, -55, -80 and -105; -130 fails the test and ends the loop.
  for (float z = -5; z > -130; z -= 25) {
    Shape mast;
    mast.box(metal({0.4f, 0.4f, 0.42f}), {0, 4, 0}, {0.3f, 8, 0.3f}, false);
    // The 7 m arm is centred at 3.5, so it starts at the post and reaches one way. The right mast
    // is turned 180 degrees, so both arms point inwards, to x -19 and 19.
    mast.box(metal({0.4f, 0.4f, 0.42f}), {3.5f, 7.6f, 0}, {7.0f, 0.2f, 0.2f}, false);
    k.place(mast, {-26, 0, z}, 0, "Mast");
    k.place(mast, {26, 0, z}, 180, "Mast");
  }
  building(k, {0, 0, -140}, 0, concreteBlock({50, 15, 14}, b.seed()), true);
  b.streetRow(
      1, 46.0f, 20.0f, -110.0f, {}, [&](vec3 sz, uint32_t sd) { return cityStyle(sz, sd, false); }, {9, 18}, {12, 16},
      {14, 22}, true);
  hall(k, {-64, 0, 0}, 90, {36, 10, 18}, {0.5f, 0.3f, 0.22f}, {0.35f, 0.3f, 0.28f}, false, true);
  hall(k, {-66, 0, -100}, 90, {40, 12, 20}, {0.45f, 0.45f, 0.42f}, {0.35f, 0.3f, 0.28f}, true, true);
  b.skyline(150.0f, -80.0f, 80.0f, 10, {15, 30}, [&](vec3 s, uint32_t sd) { return cityStyle(s, sd, false); });
  hall(k, {0, 0, 35}, 180, {50, 9, 18}, {0.5f, 0.52f, 0.5f});

  b.front(FrontCover::LowWall);
  sl::Object* c = b.spot({-5, 0, -20}, Cover::Crates);
  b.spot({4, 0, -28}, Cover::Barrier);
  b.spot({-3, 0, -40}, Cover::Sandbags);
  b.spot({6, 0, -48}, Cover::Crates);
  b.spot({-6, 0, -58}, Cover::Barrier);
  b.spot({3, 0, -66}, Cover::Sandbags);
  // For crates at {-5, 0, -20} the blocks go to {-5.6, 1.1, -20}.
  b.blocks(c->position() + vec3(-0.6f, 1.1f, 0), 3, 0);
  pallet(k, {9, 0, -16}, 15, true);
  barrelGroup(k, {-10, 0, -32}, 0, 3, Paint::Red, b.seed());
  // The routes end 1.5 m behind the sandbags at z -40 and the barrier at z -28.
  b.paths({{-2, 0, -74}, {-9, 0, -68}, {-9, 0, -50}, {-3, 0, -41.5f}},
          {{2, 0, -74}, {8, 0, -70}, {9, 0, -56}, {9.5f, 0, -40}, {4, 0, -29.5f}});
  b.layout.spawnPoint = {0, 0, -76};
  b.vehicle({-70, 0, -50}, {-5, 0, -50});
  b.drones({-6, 10, -30}, {8, 11, -40});
}

}  // namespace content::levels
