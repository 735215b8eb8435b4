// The player's settings: the look and scope sensitivities, inverted look, HUD size and the
// left-handed layout, the frame-rate cap, the three volumes, colour-blind-safe hit colours and
// the text size, and whether the online leaderboard is used. They live in the preference store beside the saved
// progress; a read clamps every value to its range, so an edited or damaged store never yields a setting the game
// cannot show. The look sensitivity is the stored "sensitvity" that the pause panel's slider
// writes as well.
#pragma once

#include <array>
#include <cstdint>
#include <glm/vec4.hpp>

namespace sl {
class Engine;
}

struct GameSettings {
  float lookSensitivity = 0.5f;
  float scopeSensitivity = 0.5f;
  bool invertLook = false;
  int hudSize = 100;  // percent
  bool leftHanded = false;
  int frameCap = 0;  // frames per second, 0 for none
  float masterVolume = 1.0f;
  float musicVolume = 1.0f;
  float effectsVolume = 1.0f;
  bool colourBlindHits = false;
  int textSize = 100;  // percent
  // Whether later runs post to the leaderboard address kept from the last --board.
  bool onlineBoard = true;

  static constexpr float kSensitivityMin = 0.05f;
  static constexpr float kSensitivityMax = 1.5f;
  static constexpr int kHudSizeMin = 75;
  static constexpr int kHudSizeMax = 150;
  static constexpr int kTextSizeMin = 80;
  static constexpr int kTextSizeMax = 130;
  static constexpr std::array<int, 4> kFrameCaps{30, 60, 120, 0};

  // The stored settings, each clamped to its range (defaults for missing keys).
  static GameSettings load();
  // Writes every setting and makes the change visible to whatever shows it (revision()).
  void save() const;
  // The settings with every value brought into its range; a frame cap becomes the nearest of
  // kFrameCaps (0 or less is no cap).
  GameSettings clamped() const;

  // Counts saves in this run, so views laid out from the settings know to lay out again.
  static uint32_t revision();

  // Hands the settings to the engine: the volumes to the audio mix, the cap to the frame
  // pacing, the sensitivities and inverted look to every look rig of the scene.
  void apply(sl::Engine& engine) const;

  // The crosshair's colour over an enemy: red, or a blue that reads for every kind of colour
  // vision when colourBlindHits is on.
  glm::vec4 targetColor() const;
};

// The colour of the crosshair over an enemy under the stored settings.
glm::vec4 hitTargetColor();
