// Level 11: airfield at night. An apron with parked transports before a lit runway, round
// hangars, the control tower, a radar and sandbagged posts.
#include "content/levels/LevelBuilder.h"

namespace content::levels {

// Puts an apron in front of a lit runway, flanks it with hangars, a tower and parked aircraft, and
// then sets the fight on the apron. Runway, lights and forest follow one another in z, so widening
// the runway means moving the lights as well. The first hangar and the crate spot are kept for the
// holes and blocks added at the end.
void airfield(LevelBuilder& b) {
  LevelKit& k = b.kit;
  ground(k, grass({0.26f, 0.34f, 0.2f}), {520, 520}, {0, 0, -80});
  groundStrip(k, concrete({0.55f, 0.55f, 0.53f}), {0, 0, -45}, {90.0f, 70.0f}, 0.0f, 0.02f);
  // Covers z -85 to -125, leaving 5 m of grass behind the apron, which ends at z -80.
  groundStrip(k, asphalt({0.2f, 0.2f, 0.21f}), {0, 0, -105}, {400.0f, 40.0f}, 0.0f, 0.02f);
  dashes(k, {-190, 0, -105}, {190, 0, -105}, 12, 10, 0.5f);
  // Steps of 20 are exact in float, so x does reach 190: 20 positions, with a light on either side
  // of the runway at each.
  for (float x = -190; x <= 190; x += 20) {
    Shape light;
    light.box(glow({1.0f, 0.85f, 0.5f}), {0, 0.15f, 0}, {0.3f, 0.2f, 0.3f}, false);
    // Half a metre outside the runway's near edge; the next call does the same at the far edge, z
    // -125.5.
    k.place(light, {x, 0, -84.5f}, 0, "Runway Light");
    k.place(light, {x, 0, -125.5f}, 0, "Runway Light");
  }
  sl::Object* hg = hangar(k, {-38, 0, -40}, 90, 22, 30, {0.45f, 0.48f, 0.42f});
  hangar(k, {-38, 0, -70}, 90, 22, 26, {0.45f, 0.48f, 0.42f});
  hangar(k, {42, 0, -35}, -90, 24, 30, {0.5f, 0.5f, 0.48f});
  controlTower(k, {40, 0, -70}, -90);
  aircraft(k, {-20, 0, -62}, 90, {0.55f, 0.58f, 0.55f});
  aircraft(k, {22, 0, -58}, -160, {0.5f, 0.52f, 0.56f});
  radarDish(k, {-30, 0, -12}, 40);
  truck(k, {10, 0, -20}, -90, Paint::Olive, true, false);
  Shape fuel;
  fuel.box(paint({0.1f, 0.1f, 0.1f}), {0, 0.6f, 0}, {2.2f, 0.4f, 7.0f}, false);
  // Turned 90 degrees about x so that the cylinder's 5 m length lies along the truck, and shifted
  // by -0.8 to leave room for the cab at z 2.6.
  fuel.mesh(metal({0.8f, 0.8f, 0.78f}), unitCylinder(14), pose({0, 1.8f, -0.8f}, {90, 0, 0}, {2.2f, 5.0f, 2.2f}), true);
  fuel.box(paint({0.75f, 0.6f, 0.1f}), {0, 1.5f, 2.6f}, {2.3f, 1.8f, 1.6f});
  k.place(fuel, {14, 0, -82}, -80, "Fuel Truck", kObstacle);
  for (vec3 p : {vec3(-25, 0, -20), vec3(25, 0, -22), vec3(-20, 0, -78), vec3(20, 0, -80)})
    floodLight(k, p, p.x < 0 ? 15.0f : -15.0f, true);
  b.skyline(170.0f, -80.0f, -30.0f, 4, {9, 15}, [&](vec3 s, uint32_t sd) { return concreteBlock(s, sd); });
  hills(k, b.dice, {0, 0, -60}, 230.0f, -110.0f, 110.0f, 12, {25, 50}, grass({0.2f, 0.26f, 0.16f}));
  // Starts 20 m beyond the runway's far edge.
  forest(k, b.dice, {-140, -170}, {140, -145}, 60, TreeKind::Pine, {9, 14});
  fence(k, {-60, 0, -6}, {-12, 0, -6}, FenceKind::Barbed);
  fence(k, {12, 0, -6}, {60, 0, -6}, FenceKind::Barbed);

  b.front(FrontCover::Sandbags);
  b.spot({-6, 0, -22}, Cover::Sandbags);
  b.spot({6, 0, -27}, Cover::Barrier);
  sl::Object* cr = b.spot({-10, 0, -37}, Cover::Crates);
  b.spot({3, 0, -42}, Cover::Nest);
  b.spot({10, 0, -48}, Cover::Barrier);
  b.spot({-3, 0, -62}, Cover::Hesco);
  // Crates at {-10, 0, -37} give {-10.5, 1.1, -37}.
  b.blocks(cr->position() + vec3(-0.5f, 1.1f, 0), 2, 0);
  b.holes(hg, 3);
  // The left route ends 1.5 m behind the crates at z -37, the right one 1.5 m behind the barrier
  // at z -48.
  b.paths({{-2, 0, -78}, {-6, 0, -72}, {-7, 0, -55}, {-11, 0, -44}, {-10, 0, -38.5f}},
          {{2, 0, -78}, {8, 0, -72}, {6, 0, -54}, {10, 0, -49.5f}});
  b.layout.spawnPoint = {0, 0, -80};
  // Runs at z -56, between the left hangars centred at z -40 and -70.
  b.vehicle({-72, 0, -56}, {-8, 0, -56});
  b.drones({-14, 10, -30}, {14, 11, -40});
}

}  // namespace content::levels
