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

}  // namespace

SoldierTuning soldierTuning(int level, int mode) {
  float t = std::clamp(static_cast<float>(level - 1) / 19.0f, 0.0f, 1.0f);
  SoldierTuning s;
  if (mode == 1) {
    // On foot the fight hardens early and levels out: most of the rise by the middle levels.
    t = std::sqrt(t);
    s.health = Span{100, 100}.at(t);
    s.walkCover = at({4.0f, 2.5f}, {8.0f, 5.0f}, t);
    s.walkShooting = at({0.5f, 1.5f}, {2.0f, 3.0f}, t);
    s.runCover = at({2.0f, 1.5f}, {5.0f, 3.5f}, t);
    s.runShooting = at({1.0f, 1.5f}, {2.0f, 3.0f}, t);
    s.aimSpread = Span{1.0f, 0.5f}.at(t);
    s.grenadeOneIn = static_cast<int>(Span{5.0f, 3.0f}.at(t) + 0.5f);
    s.firstGrenade = Span{25.0f, kNoGrenadeBefore}.at(t);
  } else {
    s.grenadeOneIn = static_cast<int>(Span{6.0f, 4.0f}.at(t) + 0.5f);
    s.firstGrenade = Span{25.0f, kNoGrenadeBefore}.at(t);
  }
  return s;
}

}  // namespace content
