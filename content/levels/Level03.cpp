// Level 3: supply depot. A fenced military yard of warehouses, tents, fuel drums and stacked
// supplies on packed earth; enemy trucks come in along the east road.
#include "content/levels/LevelBuilder.h"

namespace content::levels {

// Lays out the depot in two stages. Scenery goes in first, through the kit k: ground, fences,
// halls, vehicles and hills. Then the builder b gets the fight itself: cover spots, blocks, holes,
// walking paths, spawn point, vehicle route and drones. Enemies start at negative z and come
// towards the front cover. Objects returned along the way tie the stages together, so store and
// crates must exist before b.holes and b.blocks take them.
void supplyDepot(LevelBuilder& b) {
  LevelKit& k = b.kit;
  ground(k, sand({0.62f, 0.54f, 0.40f}), {520, 520}, {0, 0, -80});
  // East road: 7 m wide around x 32, so it covers x 28.5 to 35.5. The 0.03 lift keeps it from
  // lying in the same plane as the ground.
  groundStrip(k, sand({0.5f, 0.44f, 0.34f}), {32, 0, -70}, {7.0f, 110.0f}, 0.0f, 0.03f);
  groundStrip(k, sand({0.5f, 0.44f, 0.34f}), {0, 0, -30}, {8.0f, 70.0f}, 0.0f, 0.03f);
  // The yard's fence, with the gate in front and a road gap at the back right.
  fence(k, {-36, 0, -14}, {-5, 0, -14}, FenceKind::ChainLink);
  // Starts at x 5 where the left run stopped at x -5; the 9.5 m boom barrier set at x -5 fills
  // most of that 10 m gate.
  fence(k, {5, 0, -14}, {36, 0, -14}, FenceKind::ChainLink);
  fence(k, {-36, 0, -14}, {-36, 0, -100}, FenceKind::ChainLink);
  fence(k, {36, 0, -14}, {36, 0, -100}, FenceKind::ChainLink);
  // Stops at x 28 although the side fence stands at x 36. The 8 m gap lets the east road and the
  // vehicle route at x 32 through.
  fence(k, {-36, 0, -100}, {28, 0, -100}, FenceKind::ChainLink);
  boomBarrier(k, {-5, 0, -14}, 0, 9.5f);
  guardBooth(k, {-7.5f, 0, -11}, 0, {0.45f, 0.5f, 0.35f});
  watchtower(k, {-33, 0, -17}, 30, 5.0f);
  watchtower(k, {33, 0, -17}, -30, 5.0f);
  sl::Object* store = hall(k, {-20, 0, -72}, 0, {26, 8, 18}, {0.36f, 0.40f, 0.28f}, {0.3f, 0.33f, 0.25f});
  hall(k, {21, 0, -85}, -90, {26, 9, 14}, {0.40f, 0.42f, 0.34f}, {0.3f, 0.33f, 0.25f});
  for (int i = 0; i < 3; ++i)
    tent(k, {-26, 0, -30 - 11.0f * static_cast<float>(i)}, 90, {5.5f, 3.2f, 8.0f}, canvas({0.36f, 0.38f, 0.25f}));
  for (int i = 0; i < 2; ++i)
    tent(k, {24, 0, -32 - 12.0f * static_cast<float>(i)}, -90, {5.5f, 3.2f, 8.0f}, camoCanvas(Pattern::CamoWoodland));
  camoNet(k, {-8, 0, -62}, 10, {10, 8}, 3.2f, {0.32f, 0.36f, 0.22f});
  truck(k, {-12, 0, -84}, 90, Paint::Olive, true, false);
  truck(k, {-4, 0, -88}, 80, Paint::Olive, true, false);
  truck(k, {14, 0, -44}, 170, Paint::Olive, false, false);
  for (int i = 0; i < 4; ++i)
    barrelGroup(k, {-30.0f + 2.2f * static_cast<float>(i), 0, -88}, 0, 4, Paint::Olive, b.seed());
  for (int i = 0; i < 3; ++i) crateStack(k, {10.0f + 3.5f * static_cast<float>(i), 0, -66}, 0, i, b.seed());
  containerStack(k, {-30, 0, -58}, 90, 2, b.seed());
  hills(k, b.dice, {0, 0, -60}, 200.0f, -100.0f, 100.0f, 12, {18, 38}, sand({0.66f, 0.56f, 0.4f}));
  hills(k, b.dice, {0, 0, -60}, 200.0f, 120.0f, 240.0f, 6, {15, 30}, sand({0.66f, 0.56f, 0.4f}));
  forest(k, b.dice, {-120, -160}, {-50, -110}, 25, TreeKind::Dead, {5, 8});
  // Outside the wire: tank traps, a vehicle park and scrub.
  for (int i = 0; i < 6; ++i)
    for (int side : {-1, 1}) {
      Shape trap;
      const MaterialPtr steel = metal({0.35f, 0.33f, 0.3f});
      trap.rod(steel, {-0.8f, 0.1f, -0.8f}, {0.8f, 1.1f, 0.8f}, 0.08f, false, 4);
      trap.rod(steel, {0.8f, 0.1f, -0.8f}, {-0.8f, 1.1f, 0.8f}, 0.08f, false, 4);
      trap.rod(steel, {0, 0.1f, 1.0f}, {0, 1.1f, -1.0f}, 0.08f, false, 4);
      // One box covers the three crossed rods: centred at y 0.55 and 1.1 high, it reaches from the
      // ground to the rods' upper ends.
      trap.solid({0, 0.55f, 0}, {1.2f, 1.1f, 1.2f});
      // Mirrored pairs step outwards from x 12 to x 32, leaving the approach to the gate open. For
      // i = 3 and side = -1 the trap lands at x -24, z -9.
      k.place(trap,
              {static_cast<float>(side) * (12.0f + 4.0f * static_cast<float>(i)), 0,
               -7.0f - static_cast<float>(i % 2) * 2.0f},
              b.dice.range(0, 90), "Tank Trap");
    }
  for (int i = 0; i < 3; ++i) truck(k, {-48, 0, -20 - 8.0f * static_cast<float>(i)}, 90, Paint::Olive, i != 1, false);
  for (int i = 0; i < 2; ++i) truck(k, {50, 0, -10 - 9.0f * static_cast<float>(i)}, -90, Paint::Sand, true, false);
  hall(k, {-60, 0, 14}, 90, {20, 7, 14}, {0.4f, 0.42f, 0.32f}, {0.3f, 0.33f, 0.25f}, false, true);
  for (int i = 0; i < 10; ++i) {
    // The sign alternates with i, five bushes to a side, and the magnitude starts at 15, so no
    // bush grows in the middle of the field of fire.
    const float x = b.dice.range(15, 90) * (i % 2 ? 1.0f : -1.0f);
    tree(k, {x, 0, b.dice.range(-20, 20)}, TreeKind::Bush, 1.2f, b.seed());
  }
  hills(k, b.dice, {0, 0, 0}, 120.0f, -120.0f, -60.0f, 3, {10, 18}, sand({0.66f, 0.56f, 0.4f}));
  hills(k, b.dice, {0, 0, 0}, 120.0f, 60.0f, 120.0f, 3, {10, 18}, sand({0.66f, 0.56f, 0.4f}));

  b.front(FrontCover::Sandbags);
  b.spot({-6, 0, -22}, Cover::Sandbags);
  sl::Object* crates = b.spot({6, 0, -28}, Cover::Crates);
  b.spot({-9, 0, -40}, Cover::Hesco);
  b.spot({8, 0, -50}, Cover::Crates);
  b.spot({-1, 0, -56}, Cover::Nest);
  b.spot({-13, 0, -60}, Cover::Barrier);
  // Measured from the crates object, so the blocks follow if that spot is moved. A position of {6,
  // 0, -28} gives {5.5, 1.1, -28}.
  b.blocks(crates->position() + vec3(-0.5f, 1.1f, 0), 2, 0);
  b.holes(store, 4);
  pallet(k, {3, 0, -38}, 20, true);
  pallet(k, {-4, 0, -33}, -10, false);
  // Both routes start 2 m in front of the spawn point and end 1.5 m behind a cover spot: z -41.5
  // for the Hesco at -40, z -29.5 for the crates at -28. Move a spot and its path end has to move
  // too.
  b.paths({{-2, 0, -76}, {-4, 0, -62}, {-10, 0, -52}, {-9, 0, -41.5f}},
          {{2, 0, -76}, {4, 0, -62}, {12, 0, -56}, {11, 0, -40}, {6, 0, -29.5f}});
  b.layout.spawnPoint = {0, 0, -78};
  b.vehicle({32, 0, -118}, {32, 0, -30});
  b.drones({-10, 9, -35}, {12, 10, -45});
}

}  // namespace content::levels
