// The game's particle effects: muzzle flash, smoke, blood, sparks, explosion, the flash of a
// launch and the fragments of a blast. Each returns fresh settings a template may adjust.
#pragma once

#include "engine/render/ParticleSettings.h"

namespace content {

struct ParticlePresets {
  static sl::ParticleSettings muzzleFlash();
  static sl::ParticleSettings smoke();
  static sl::ParticleSettings blood();
  static sl::ParticleSettings sparks();
  static sl::ParticleSettings explosion();
  static sl::ParticleSettings startFlash();
  // Hot fragments flung out by a blast: fast, short-lived, colliding; they die where they strike
  // and report each strike, so a game can let them do damage.
  static sl::ParticleSettings shrapnel();
};

}  // namespace content
