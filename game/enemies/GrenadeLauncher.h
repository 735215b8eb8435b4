// Animation-state callback that gives a soldier's state a one-in-five chance, on entry, to drop
// a grenade at the player (on foot only while the player hides) and play the throw; leaving the
// state closes the soldier's firing window.
#pragma once

#include <utility>

#include "engine/animation/StateBehaviour.h"
#include "engine/core/Template.h"

class GrenadeLauncher : public sl::StateBehaviour {
 public:
  GrenadeLauncher() = default;
  // The state builder hands each soldier's copy the grenade it throws.
  explicit GrenadeLauncher(sl::Template explosiveGenerator) : ExplosiveGenerator(std::move(explosiveGenerator)) {}

  // Cloned at the player when the grenade is thrown.
  sl::Template ExplosiveGenerator;

 private:
  int i = 0;

 public:
  void onStateEnter(sl::Animator& animator, const sl::StateInfo& state) override;
  void onStateExit(sl::Animator& animator, const sl::StateInfo& state) override;
  // The number drawn at the last entry.
  int lastDraw() const { return i; }
};
