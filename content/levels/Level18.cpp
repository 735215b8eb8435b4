// Level 18: border crossing at sunset. Customs lanes under a canopy, booths and boom barriers,
// queued lorries, the customs office and the border fence with its towers.
#include "content/levels/LevelBuilder.h"

namespace content::levels {

// Derives the layout from a 30 m road divided into four 7.5 m lanes, with the canopy, booths, boom
// barriers and lorries placed to fit. The border fence continues the boom barriers' line at z -38
// on both sides. Woods, hills and a few distant houses close the view before the cover and paths
// are laid between the queues.
void borderCrossing(LevelBuilder& b) {
  LevelKit& k = b.kit;
  ground(k, grass({0.4f, 0.42f, 0.26f}), {520, 520}, {0, 0, -80});
  groundStrip(k, asphalt(), {0, 0, -50}, {30.0f, 170.0f}, 0.0f, 0.02f);
  groundStrip(k, asphalt(), {-40, 0, -62}, {60.0f, 9.0f}, 0.0f, 0.02f);
  // Three lines at 7.5 m spacing split x -15 to 15 into four equal lanes.
  for (float x : {-7.5f, 0.0f, 7.5f}) dashes(k, {x, 0, 20}, {x, 0, -120}, 4, 4, 0.15f);
  // The canopy over the lanes, on pillars between them.
  Shape canopy;
  // The roof's underside is at 6.2, the height of the pillars below. The blue strip is centred at
  // 7.05 so that it lies on the roof's front edge at 7 and is not buried in it.
  canopy.box(concrete({0.85f, 0.85f, 0.82f}), {0, 6.6f, 0}, {34, 0.8f, 14});
  canopy.box(paint({0.2f, 0.35f, 0.6f}), {0, 6.6f, 7.05f}, {34, 0.6f, 0.1f}, false);
  for (float x : {-15.0f, -3.75f, 3.75f, 15.0f})
    canopy.box(concrete({0.7f, 0.7f, 0.68f}), {x, 3.1f, 0}, {0.6f, 6.2f, 0.6f});
  k.place(canopy, {0, 0, -44}, 0, "Canopy", kObstacle);
  for (float x : {-11.25f, 11.25f}) guardBooth(k, {x, 0, -44}, 0);
  // One per lane, each starting 1 m inside the lane's left line: -14 for the lane from -15, -6.5
  // for the one from -7.5.
  for (float x : {-14.0f, -6.5f, 1.0f, 8.5f}) boomBarrier(k, {x, 0, -38}, 0, 5.5f);
  sl::Object* office = building(k, {30, 0, -46}, -90, concreteBlock({20, 6, 12}, b.seed(), {0.8f, 0.8f, 0.75f}));
  building(k, {-52, 0, -50}, 0, concreteBlock({10, 6, 10}, b.seed(), {0.7f, 0.7f, 0.66f}));
  // The left queue stands at z -60, -72 and -84, turned by 180 against the right one, which has 11
  // m spacing. The loop index also picks the odd colour.
  for (int i = 0; i < 3; ++i)
    truck(k, {-11, 0, -60.0f - 12.0f * static_cast<float>(i)}, 180, i == 1 ? Paint::Red : Paint::White, true, false);
  for (int i = 0; i < 3; ++i)
    truck(k, {11, 0, -62.0f - 11.0f * static_cast<float>(i)}, 0, i == 0 ? Paint::Blue : Paint::Grey, false, false);
  car(k, {3.8f, 0, -62}, 180, Paint::Red, false);
  car(k, {-3.8f, 0, -74}, 0, Paint::Yellow, false);
  // The border: a fence line across, watchtowers on it, flags at the lanes.
  fence(k, {-160, 0, -38}, {-17, 0, -38}, FenceKind::Barbed, 2.8f);
  fence(k, {17, 0, -38}, {160, 0, -38}, FenceKind::Barbed, 2.8f);
  for (float x : {-60.0f, 60.0f}) watchtower(k, {x, 0, -36}, x < 0 ? 20.0f : -20.0f, 6.0f);
  for (float x : {-17.0f, 17.0f})
    flagPole(k, {x, 0, -36}, x < 0 ? vec3(0.75f, 0.12f, 0.1f) : vec3(0.1f, 0.3f, 0.65f), 9);
  forest(k, b.dice, {-140, -150}, {-40, -100}, 40, TreeKind::Broadleaf, {7, 12});
  forest(k, b.dice, {40, -150}, {140, -100}, 40, TreeKind::Broadleaf, {7, 12});
  hills(k, b.dice, {0, 0, -60}, 210.0f, -110.0f, 110.0f, 10, {25, 45}, grass({0.33f, 0.4f, 0.22f}));
  // Three houses spread over 40 degrees, at about -13, 0 and 13, so they sit straight ahead in the
  // distance.
  b.skyline(160.0f, -20.0f, 20.0f, 3, {9, 15}, [&](vec3 s, uint32_t sd) { return houseStyle(s, sd, false); });
  // x -16 is 1 m outside the road. The right-hand row mirrors it with the opposite yaw.
  b.lampsAlong(-16, 10, -110, 22, 90);
  b.lampsAlong(16, 10, -110, 22, -90);

  b.front(FrontCover::Barrier);
  b.spot({-5, 0, -20}, Cover::Barrier);
  b.spot({5, 0, -24}, Cover::Sandbags);
  sl::Object* cr = b.spot({-9, 0, -32}, Cover::Crates);
  b.spot({8, 0, -32}, Cover::Barrier);
  b.spot({-6, 0, -53}, Cover::Sandbags);
  b.spot({6, 0, -56}, Cover::Wreck);
  b.blocks(cr->position() + vec3(-0.5f, 1.1f, 0), 2, 0);
  b.holes(office, 4);
  // The ends lie 1.5 m behind the sandbags at (-6, -53) and (5, -24), so the right-hand path
  // brings enemies through to the near side of the border.
  b.paths({{-2, 0, -84}, {-7, 0, -78}, {-7.5f, 0, -60}, {-6, 0, -54.5f}},
          {{2, 0, -84}, {1.5f, 0, -70}, {1.5f, 0, -50}, {5, 0, -25.5f}});
  b.layout.spawnPoint = {0, 0, -86};
  // Drives along the middle of the side road and stops at x -18, short of the lorries queued at x
  // -11.
  b.vehicle({-66, 0, -62}, {-18, 0, -62});
  b.drones({-10, 10, -28}, {10, 11, -36});
}

}  // namespace content::levels
