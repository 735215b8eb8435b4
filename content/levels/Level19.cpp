// Level 19: command bunker at night. A big earth-covered bunker behind trench lines of sandbags
// and gabions, radar, antenna masts with warning lights, nets and flood lights.
#include "content/levels/LevelBuilder.h"

namespace content::levels {

// Puts the main bunker across the far end and works forward: berms, side bunkers, equipment, then
// gabions and fences near the player. Woods close the back and both sides. The bunker and the
// radar are kept by pointer, since holes() marks them once the cover stands.
void commandBunker(LevelBuilder& b) {
  LevelKit& k = b.kit;
  ground(k, sand({0.45f, 0.42f, 0.33f}), {520, 520}, {0, 0, -80});
  sl::Object* hq = bunker(k, {0, 0, -82}, 0, {34, 6, 16});
  Shape berm;
  // Centred at ground level, so only the upper half shows, 5 m high. The left and right mounds
  // begin at x -14 and 14, overlapping the bunker's ends at 17 by 3 m so no gap shows.
  for (float x : {-26.0f, 26.0f}) berm.ball(grass({0.3f, 0.34f, 0.22f}), {x, 0, -82}, {12, 5, 10}, false, true);
  // Smaller than the visible mound, 4 high against 5, so the box's faces stay mostly inside the
  // rounded shape.
  berm.solid({-26, 2, -82}, {16, 4, 12});
  berm.solid({26, 2, -82}, {16, 4, 12});
  k.place(berm, {0, 0, 0}, 0, "Berms");
  bunker(k, {-22, 0, -40}, 25, {9, 2.6f, 6});
  bunker(k, {24, 0, -48}, -30, {9, 2.6f, 6});
  sl::Object* radar = radarDish(k, {18, 0, -68}, -30);
  for (vec3 p : {vec3(-16, 0, -92), vec3(14, 0, -96), vec3(-36, 0, -70)}) antennaMast(k, p, 20, true);
  // Stands at x -30, -10, 10 and 30. The two inner runs are shorter, which keeps the middle open
  // for the player's view.
  for (int i = 0; i < 4; ++i) hesco(k, {-30.0f + 20.0f * static_cast<float>(i), 0, -14}, 0, i == 1 || i == 2 ? 6 : 10);
  // Shares its position with the truck on the next line, which it covers, so the two move
  // together.
  camoNet(k, {-18, 0, -62}, 20, {10, 8}, 3.0f, {0.3f, 0.32f, 0.22f});
  truck(k, {-18, 0, -62}, 110, Paint::Olive, true, false);
  truck(k, {30, 0, -26}, -80, Paint::Olive, false, false);
  for (vec3 p : {vec3(-10, 0, -16), vec3(10, 0, -16), vec3(-12, 0, -70), vec3(10, 0, -72)})
    floodLight(k, p, p.x < 0 ? 15.0f : -15.0f, true);
  watchtower(k, {-38, 0, -24}, 30, 6.0f);
  forest(k, b.dice, {-130, -150}, {130, -105}, 70, TreeKind::Pine, {9, 15});
  forest(k, b.dice, {-130, -100}, {-50, 20}, 50, TreeKind::Pine, {9, 15});
  forest(k, b.dice, {50, -100}, {130, 20}, 50, TreeKind::Pine, {9, 15});
  hills(k, b.dice, {0, 0, -60}, 210.0f, -110.0f, 110.0f, 10, {25, 45}, grass({0.2f, 0.24f, 0.16f}));
  fence(k, {-60, 0, -6}, {-10, 0, -6}, FenceKind::Barbed);
  fence(k, {10, 0, -6}, {60, 0, -6}, FenceKind::Barbed);

  b.front(FrontCover::Hesco);
  b.spot({-6, 0, -24}, Cover::Sandbags);
  b.spot({6, 0, -26}, Cover::Hesco);
  // Unlike the other kinds, a nest is built around the spot itself and not in front of it.
  b.spot({-10, 0, -50}, Cover::Nest);
  sl::Object* bar = b.spot({3, 0, -40}, Cover::Barrier);
  b.spot({10, 0, -58}, Cover::Hesco);
  b.spot({-4, 0, -60}, Cover::Sandbags);
  b.blocks(bar->position() + vec3(-0.4f, 1.1f, 0), 2, 0);
  b.holes(hq, 4);
  b.holes(radar, 1);
  // Both start 2 m in front of the spawn point and end 1.5 m behind cover, at (-6, -24) and (3,
  // -40).
  b.paths({{-2, 0, -70}, {-6, 0, -66}, {-14, 0, -58}, {-6, 0, -25.5f}},
          {{2, 0, -70}, {6, 0, -68}, {6, 0, -50}, {3, 0, -41.5f}});
  // The bunker is 16 deep around z -82, so its front is at -74 and enemies appear 2 m before it.
  b.layout.spawnPoint = {0, 0, -72};
  b.vehicle({-70, 0, -30}, {-10, 0, -30});
  b.drones({-12, 10, -30}, {12, 11, -40});
}

}  // namespace content::levels
