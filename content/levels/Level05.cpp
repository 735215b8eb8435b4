// Level 5: desert camp at night. Gabion walls, sandbag nests, desert tents and mud-brick houses
// in the sand, lit by flood lights under a night sky, dunes all round.
#include "content/levels/LevelBuilder.h"

namespace content::levels {

// Builds a night camp out of house rows, gabion lines, tents and trucks, with fire drums and flood
// lights among them, then adds the cover and routes for the fight. Houses share one local helper,
// while most other pieces are placed directly through the kit. The sandbag spot is kept in sb
// because blocks are later set relative to it.
void desertCamp(LevelBuilder& b) {
  LevelKit& k = b.kit;
  ground(k, sand(), {520, 520}, {0, 0, -80});
  hills(k, b.dice, {0, 0, -60}, 170.0f, -110.0f, 110.0f, 14, {12, 30}, sand({0.78f, 0.66f, 0.46f}));
  hills(k, b.dice, {0, 0, -60}, 190.0f, 120.0f, 240.0f, 7, {12, 26}, sand({0.78f, 0.66f, 0.46f}));
  // Takes a seed from the builder on each call and then overrides litChance, so the houses differ
  // but share the same chance of lit windows.
  auto house = [&](vec3 size) {
    BuildingStyle st = mudHouse(size, b.seed());
    st.litChance = 0.3f;
    return st;
  };
  for (int i = 0; i < 4; ++i)
    building(k, {-34, 0, -30 - 14.0f * static_cast<float>(i)}, 90,
             house({11, 3.0f + 3.0f * static_cast<float>(i % 2), 8}));
  // The (i + 1) % 2 reverses the height pattern of the left row: 6, 3, 6 here against 3, 6, 3, 6
  // there.
  for (int i = 0; i < 3; ++i)
    building(k, {36, 0, -40 - 16.0f * static_cast<float>(i)}, -90,
             house({12, 3.0f + 3.0f * static_cast<float>((i + 1) % 2), 9}));
  building(k, {-8, 0, -96}, 0, house({18, 6, 10}));
  building(k, {14, 0, -100}, 0, house({10, 3, 8}));
  building(k, {-52, 0, -62}, 90, house({14, 6, 9}), true);
  building(k, {54, 0, -80}, -90, house({12, 3, 9}), true);
  // Fires in drums light the camp.
  for (vec3 p : {vec3(-4, 0, -47), vec3(12, 0, -36), vec3(-17, 0, -57), vec3(2, 0, -86)}) {
    Shape fire;
    fire.cylinder(metal({0.3f, 0.28f, 0.26f}), {0, 0, 0}, 0.3f, 0.85f, true, 10);
    // The glowing ball is centred 0.15 above the drum's 0.85 rim, and its 0.28 stays inside the
    // drum's 0.3 radius, so the flame seems to rise out of it.
    fire.ball(glow({1.0f, 0.5f, 0.12f}), {0, 1.0f, 0}, {0.28f, 0.35f, 0.28f}, false, true);
    k.place(fire, p, 0, "Fire Drum", kObstacle);
  }
  tent(k, {17, 0, -51}, 0, {5, 3, 6}, camoCanvas(Pattern::CamoDesert));
  sandbags(k, {-16, 0, -30}, 90, 6.0f, 1.15f);
  truck(k, {-6, 0, -78}, 80, Paint::Sand, true, false);
  // The camp: gabion lines with gaps, tents, a tower, nets, lights.
  hesco(k, {-20, 0, -14}, 0, 12);
  hesco(k, {20, 0, -14}, 0, 12);
  hesco(k, {-27, 0, -50}, 90, 20);
  hesco(k, {27, 0, -52}, 90, 16);
  // Three tents at z -70, -79 and -88, in line down the left side.
  for (int i = 0; i < 3; ++i)
    tent(k, {-18, 0, -70 - 9.0f * static_cast<float>(i)}, 90, {5, 3, 7}, camoCanvas(Pattern::CamoDesert));
  tent(k, {16, 0, -76}, -90, {6, 3.4f, 9}, camoCanvas(Pattern::CamoDesert));
  watchtower(k, {22, 0, -20}, -20, 5.5f);
  camoNet(k, {14, 0, -60}, 0, {8, 7}, 3.0f, {0.68f, 0.58f, 0.42f});
  truck(k, {16, 0, -60}, 10, Paint::Sand, true, false);
  truck(k, {-22, 0, -38}, 0, Paint::Sand, false, true);
  // Lights left of the centre line get a 15 degree turn and the others -15, so the two sides
  // mirror each other.
  for (vec3 p : {vec3(-12, 0, -16), vec3(12, 0, -16), vec3(-15, 0, -66), vec3(6, 0, -82)})
    floodLight(k, p, p.x < 0 ? 15.0f : -15.0f, true);
  antennaMast(k, {-6, 0, -100}, 16, true);
  for (vec3 p : {vec3(-45, 0, -20), vec3(-50, 0, -70), vec3(48, 0, -30), vec3(45, 0, -90), vec3(-40, 0, -105)})
    tree(k, p, TreeKind::Palm, 9.0f, b.seed());
  barrelGroup(k, {9, 0, -90}, 0, 6, Paint::Olive, b.seed());

  b.front(FrontCover::Sandbags);
  b.spot({-7, 0, -24}, Cover::Hesco);
  sl::Object* sb = b.spot({5, 0, -30}, Cover::Sandbags);
  b.spot({-2, 0, -40}, Cover::Crates);
  b.spot({10, 0, -46}, Cover::Nest);
  b.spot({-10, 0, -55}, Cover::Hesco);
  b.spot({3, 0, -62}, Cover::Barrier);
  // The 0.85 in z moves the blocks towards the player: a sandbag position of {5, 0, -30} gives
  // {4.7, 1.15, -29.15}.
  b.blocks(sb->position() + vec3(-0.3f, 1.15f, 0.85f), 2, 0);
  b.holes(k.root()->findChild("Building"), 4);
  // The two routes may differ in length: three points on the left, four on the right. They end 1.5
  // m behind the Hesco at z -55 and the sandbags at z -30.
  b.paths({{-3, 0, -72}, {-7, 0, -66}, {-10, 0, -56.5f}}, {{3, 0, -72}, {8, 0, -70}, {8, 0, -54}, {5, 0, -31.5f}});
  b.layout.spawnPoint = {0, 0, -74};
  b.vehicle({-70, 0, -62}, {-14, 0, -62});
  b.drones({-14, 9, -30}, {14, 10, -38});
}

}  // namespace content::levels
