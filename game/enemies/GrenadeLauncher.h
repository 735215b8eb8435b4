// Animation-state callback that gives a soldier's state a chance (one in five unless the template
// says otherwise), on entry, to drop a grenade at the player (on foot only while the player
// hides, and never before the level clock reaches the template's earliest second) and play the
// throw; leaving the state closes the soldier's firing window.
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
  // The chance, one in this many entries, and the level clock's earliest second for a throw:
  // template data, so a level sets how often and how soon its soldiers throw.
  int oneIn = 5;
  float earliestSeconds = 0.0f;

 private:
  int i = 0;

 public:
  void onStateEnter(sl::Animator& animator, const sl::StateInfo& state) override;
  void onStateExit(sl::Animator& animator, const sl::StateInfo& state) override;
  // The number drawn at the last entry.
  int lastDraw() const { return i; }
};
