// Where the latest hit on the player came from (the shooter's muzzle, a blast) and how many hits
// have been reported, kept by whatever the player is in (the body on foot, the vehicle): the HUD
// points the player toward the shooter.
#pragma once

#include <glm/vec3.hpp>

class HitDirection {
 public:
  glm::vec3 lastHitFrom{0.0f};
  int hitsTaken = 0;
  // Whether the latest hit was a blast (a grenade going off) rather than a shot: the failure
  // panel tells a player killed by one to move away from the next.
  bool lastHitWasBlast = false;
  void reportHit(const glm::vec3& from, bool blast = false) {
    lastHitFrom = from;
    lastHitWasBlast = blast;
    ++hitsTaken;
  }

 protected:
  ~HitDirection() = default;
};
