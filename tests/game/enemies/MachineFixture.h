// A level on foot whose vehicle group releases an enemy vehicle or drone: the player's parts,
// the level's release, and phase lengths read off a firing flag.
#pragma once

#include <cmath>
#include <functional>
#include <vector>

#include "../player/PlayerFixture.h"
#include "game/level/InvokeEnemies.h"
#include "game/player/PlayerMovement.h"

class MachineFixture : public PlayerFixture {
 protected:
  void startOnFoot(int level, int enemies = 0) {
    content::LevelRequest request;
    request.level = level;
    request.mode = 1;
    request.enemies = enemies;
    playLevel(request);
    ASSERT_NO_FATAL_FAILURE(findPlayerParts());
    movement = player ? player->getComponent<PlayerMovement>() : nullptr;
    ASSERT_NE(movement, nullptr);
  }
  // The level's release (the vehicle group's InvokeEnemies).
  InvokeEnemies* release() {
    GamePlayScript* gc = GamePlayScript::Instance();
    sl::Object* group = gc ? gc->VehicleEnemies->child(Level_Selection::currentLevel - 1) : nullptr;
    return group ? group->getComponentInChildren<InvokeEnemies>() : nullptr;
  }
  // Game seconds until `condition` holds, or a negative value after `limit`.
  double secondsUntil(const std::function<bool()>& condition, double limit) {
    const double from = e().time().time();
    while (!condition()) {
      if (e().time().time() - from > limit) return -1;
      e().step();
    }
    return e().time().time() - from;
  }
  // Game seconds until `firing` turns false (a negative value after `limit`), counting the hits
  // on the player on foot meanwhile; each must take between `min` and `max`.
  double fireUntilQuiet(const std::function<bool()>& firing, double limit, float min, float max, int& hits) {
    float last = movement->PlayerHealth;
    return secondsUntil(
        [&] {
          if (movement->PlayerHealth != last) {
            ++hits;
            EXPECT_GE(last - movement->PlayerHealth, min - 1e-3f);
            EXPECT_LE(last - movement->PlayerHealth, max + 1e-3f);
            last = movement->PlayerHealth;
          }
          return !firing();
        },
        limit);
  }
  // The lengths of the phases `flag` goes through over `seconds`, starting with the first
  // complete one.
  std::vector<double> phases(const std::function<bool()>& flag, double seconds) {
    std::vector<double> lengths;
    bool last = flag();
    double since = -1;
    const double until = e().time().time() + seconds;
    while (e().time().time() < until) {
      e().step();
      if (flag() == last) continue;
      const double now = e().time().time();
      if (since >= 0) lengths.push_back(now - since);
      since = now;
      last = flag();
    }
    return lengths;
  }
  static bool near(double value, std::initializer_list<double> options, double tolerance = 0.05) {
    for (double o : options)
      if (std::abs(value - o) <= tolerance) return true;
    return false;
  }

  PlayerMovement* movement = nullptr;
};
