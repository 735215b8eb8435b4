// The difficulty curve, as a line from level 1 to level 20 for each value.
#include "content/enemies/Difficulty.h"

#include <algorithm>
#include <cmath>

namespace content {

namespace {

// The value at level 1 and at level 20, and in between along the line.
struct Span {
  float first, last;
  float at(float t) const { return first + (last - first) * t; }
};
glm::vec2 at(const Span& lo, const Span& hi, float t) { return {lo.at(t), hi.at(t)}; }

// Each level's place on its mode's curve, 0 at level 1 and about 1 at level 20. On foot most of
// the rise comes by the middle levels; the places are measured against the casual bot's win
// rates, so a level whose ground favours the player (wide cover, near soldiers) sits higher.
constexpr float kPlace[20] = {
    0.00f, 0.23f, 0.11f, 0.40f, 0.46f, 0.26f,  0.52f, 0.68f, 0.42f, 0.70f,  // levels 1-10
    1.04f, 0.70f, 0.50f, 0.66f, 0.76f, 0.805f, 1.22f, 0.35f, 0.80f, 0.30f,  // levels 11-20
};

// In the vehicle the soldiers' windows and aim follow the on-foot lines from a place of their
// own: the vehicle's gun is what holds most vehicle levels in line, so their soldiers keep level
// 1's (0 here); the canyon road's soldiers stand near the road and fall before they can fire,
// so they rise sooner, stay up longer and aim better. Level 9's and the last level's soldiers
// tighten a little, so the vehicle levels fall with their neighbours on foot. Levels on foot
// read kPlace alone.
constexpr float kVehicleSoldiers[20] = {
    0, 0,     0, 0, 0, 0, 0, 0, 0.50f, 0,      // levels 1-10
    0, 1.31f, 0, 0, 0, 0, 0, 0, 0,     0.20f,  // levels 11-20
};

}  // namespace

SoldierTuning soldierTuning(int level, int mode) {
  const size_t i = static_cast<size_t>(std::clamp(level, 1, 20) - 1);
  const float t = kPlace[i];
  // Where the soldiers' fight sits on the lines: the level's place on foot, its own in the vehicle.
  const float f = mode == 1 ? t : kVehicleSoldiers[i];
  SoldierTuning s;
  s.health = Span{100, 100}.at(f);
  s.walkCover = at({4.0f, 2.5f}, {8.0f, 5.0f}, f);
  s.walkShooting = at({0.5f, 1.5f}, {2.0f, 3.0f}, f);
  s.runCover = at({2.0f, 1.5f}, {5.0f, 3.5f}, f);
  s.runShooting = at({1.0f, 1.5f}, {2.0f, 3.0f}, f);
  s.aimSpread = Span{1.0f, 0.5f}.at(f);
  if (mode == 1) {
    s.grenadeOneIn = static_cast<int>(std::lround(Span{5.0f, 3.0f}.at(t)));
    s.firstGrenade = std::max(kNoGrenadeBefore, Span{25.0f, kNoGrenadeBefore}.at(t));
  } else {
    s.grenadeOneIn = static_cast<int>(std::lround(Span{6.0f, 4.0f}.at(t)));
    s.firstGrenade = std::max(kNoGrenadeBefore, Span{25.0f, kNoGrenadeBefore}.at(t));
  }
  return s;
}

}  // namespace content
