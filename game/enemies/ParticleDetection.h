// Damage by the particles of a blast: put on the object of a colliding particle system that sends
// collision messages. Every particle that strikes the player costs 10 health; the on-foot
// player's death by them plays once per effect.
#pragma once

#include <string_view>

#include "engine/core/Component.h"

class ParticleDetection : public sl::Component {
 private:
  // This effect has already played the player's death.
  bool isDead = false;

 public:
  // Health one particle hit takes.
  static constexpr float HitDamage = 10;

  void start() override;
  void onParticleCollision(sl::Object& other) override;
  std::string_view typeName() const override { return "ParticleDetection"; }
};
