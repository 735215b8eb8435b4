// Reading, clamping, writing and applying the player's settings.
#include "game/meta/GameSettings.h"

#include <algorithm>
#include <cstdlib>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "game/meta/PrefKeys.h"
#include "game/player/FreeCameraLook.h"

namespace {
// Carries the player's settings between the preference store, a GameSettings value and the running
// engine. Both load and save pass through clamped, while apply and targetColor use the fields as
// they stand, so values set by hand should be clamped before they are applied. The counter here
// goes up on each save; it is not stored and starts again at 0 with every run.
uint32_t gRevision = 0;

// Okabe and Ito's blue: apart from white and from the scenes' greens and browns for every kind
// of colour vision.
constexpr glm::vec4 kTargetRed{1.0f, 0.15f, 0.1f, 1.0f};
constexpr glm::vec4 kTargetBlue{0.0f, 0.45f, 0.95f, 1.0f};

// Picks the cap with the smallest distance, skipping the 0 entry so that a positive rate never
// turns into "no cap". A tie keeps the earlier entry: 45 is 15 away from both 30 and 60 and
// becomes 30, while 100 becomes 120.
int nearestCap(int fps) {
  if (fps <= 0) return 0;
  int best = GameSettings::kFrameCaps[0];
  for (const int cap : GameSettings::kFrameCaps)
    if (cap > 0 && std::abs(cap - fps) < std::abs(best - fps)) best = cap;
  return best;
}

// Clamps a stored float; a NaN, which every comparison lets through, becomes the default.
float clampOr(float v, float lo, float hi, float fallback) { return v == v ? std::clamp(v, lo, hi) : fallback; }
}  // namespace

GameSettings GameSettings::clamped() const {
  // Default-constructed to supply the fallbacks for NaN: a NaN volume becomes 1, a NaN scope
  // sensitivity 0.5.
  const GameSettings d;
  // Starting from a full copy lets the flags and lookSensitivity through unchanged; only the
  // fields assigned below are limited.
  GameSettings s = *this;
  s.scopeSensitivity = clampOr(scopeSensitivity, kSensitivityMin, kSensitivityMax, d.scopeSensitivity);
  s.hudSize = std::clamp(hudSize, kHudSizeMin, kHudSizeMax);
  s.frameCap = nearestCap(frameCap);
  s.masterVolume = clampOr(masterVolume, 0.0f, 1.0f, d.masterVolume);
  s.musicVolume = clampOr(musicVolume, 0.0f, 1.0f, d.musicVolume);
  s.effectsVolume = clampOr(effectsVolume, 0.0f, 1.0f, d.effectsVolume);
  s.textSize = std::clamp(textSize, kTextSizeMin, kTextSizeMax);
  return s;
}

GameSettings GameSettings::load() {
  sl::PreferenceStore& p = prefs();
  // Missing keys fall back to the header's initial values through d, so most defaults need
  // changing in one place only.
  const GameSettings d;
  GameSettings s;
  // The look sensitivity is read as the level controller reads it: as it stands.
  s.lookSensitivity = p.getFloat(prefkeys::sensitvity, prefkeys::sensitvityDefault);
  s.scopeSensitivity = p.getFloat(prefkeys::scopeSensitivity, d.scopeSensitivity);
  s.invertLook = p.getInt(prefkeys::invertLook, 0) != 0;
  s.hudSize = p.getInt(prefkeys::hudSize, d.hudSize);
  s.leftHanded = p.getInt(prefkeys::leftHanded, 0) != 0;
  s.frameCap = p.getInt(prefkeys::frameCap, d.frameCap);
  s.masterVolume = p.getFloat(prefkeys::masterVolume, d.masterVolume);
  s.musicVolume = p.getFloat(prefkeys::musicVolume, d.musicVolume);
  s.effectsVolume = p.getFloat(prefkeys::effectsVolume, d.effectsVolume);
  s.colourBlindHits = p.getInt(prefkeys::colourBlindHits, 0) != 0;
  s.textSize = p.getInt(prefkeys::textSize, d.textSize);
  s.onlineBoard = p.getInt(prefkeys::boardOnline, 1) != 0;
  return s.clamped();
}

void GameSettings::save() const {
  // The clamped copy is what gets written; the object itself keeps its own values, even those out
  // of range.
  const GameSettings s = clamped();
  sl::PreferenceStore& p = prefs();
  p.setFloat(prefkeys::sensitvity, s.lookSensitivity);
  p.setFloat(prefkeys::scopeSensitivity, s.scopeSensitivity);
  p.setInt(prefkeys::invertLook, s.invertLook ? 1 : 0);
  p.setInt(prefkeys::hudSize, s.hudSize);
  p.setInt(prefkeys::leftHanded, s.leftHanded ? 1 : 0);
  p.setInt(prefkeys::frameCap, s.frameCap);
  p.setFloat(prefkeys::masterVolume, s.masterVolume);
  p.setFloat(prefkeys::musicVolume, s.musicVolume);
  p.setFloat(prefkeys::effectsVolume, s.effectsVolume);
  p.setInt(prefkeys::colourBlindHits, s.colourBlindHits ? 1 : 0);
  p.setInt(prefkeys::textSize, s.textSize);
  p.setInt(prefkeys::boardOnline, s.onlineBoard ? 1 : 0);
  // Raised after the last write, so a view that sees a new revision reads the new values.
  ++gRevision;
}

uint32_t GameSettings::revision() { return gRevision; }

void GameSettings::apply(sl::Engine& engine) const {
  // Without an audio system the volumes are skipped, and the frame cap and look settings still
  // take effect.
  if (auto* audio = engine.subsystem<sl::AudioSystem>()) {
    audio->setMasterVolume(masterVolume);
    audio->setMixVolume(sl::AudioSource::Mix::Music, musicVolume);
    audio->setMixVolume(sl::AudioSource::Mix::Effects, effectsVolume);
  }
  engine.time().setTargetFrameRate(frameCap);
  // Reaches the rigs found at the moment of the call, so it has to run once the scene's rigs
  // exist.
  for (FreeCameraLook* look : engine.findComponents<FreeCameraLook>(true)) {
    look->sensitvity = lookSensitivity;
    look->scopeSensitivity = scopeSensitivity;
    look->invertLook = invertLook;
  }
}

glm::vec4 GameSettings::targetColor() const { return colourBlindHits ? kTargetBlue : kTargetRed; }

glm::vec4 hitTargetColor() {
  // prefs() needs a current engine, so this test must come before the read; with no engine the
  // answer is red.
  if (!sl::Engine::exists()) return kTargetRed;
  return prefs().getInt(prefkeys::colourBlindHits, 0) != 0 ? kTargetBlue : kTargetRed;
}
