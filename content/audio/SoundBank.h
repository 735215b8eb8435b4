// The game's sounds, synthesised in code and cached by name on first use:
//   "rifle", "sniper", "minigun"  gun shots (crack and body; the sniper heavier with a long tail,
//                                  the minigun short for rapid fire)
//   "reload"                       magazine out, magazine in, bolt
//   "empty"                        dry click of an empty gun
//   "explosion"                    low boom with rumble
//   "impact"                       bullet striking concrete or metal
//   "flesh"                        bullet striking a body
//   "grenade"                      pin pulled, then the grenade bouncing
//   "click", "coin"                interface click and reward chime
//   "menu-music"                   a 16-second music loop (A minor, 120 beats a minute) that
//                                  repeats without a seam; play it with loop on
// Clips are mono at kSampleRate and shared: every get() of a name returns the same clip.
// forPlayback() gives an audio system that plays to no device silence of the same name and
// length instead, so a silent run (headless, or no sound device) synthesises nothing.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sl {
class AudioClip;
class AudioSystem;
class Engine;
}  // namespace sl

namespace content {

class SoundBank {
 public:
  static constexpr int kSampleRate = 44100;

  // The clip of that name; null (and a warning) for a name the bank does not know.
  static std::shared_ptr<const sl::AudioClip> get(std::string_view name);
  static const std::vector<std::string>& names();
  // The clip to play on `audio`: get(name), or, when `audio` is silent, a silent clip of that
  // name and length.
  static std::shared_ptr<const sl::AudioClip> forPlayback(const sl::AudioSystem& audio, std::string_view name);
  // The same on the engine's audio system.
  static std::shared_ptr<const sl::AudioClip> forPlayback(sl::Engine& engine, std::string_view name);
};

}  // namespace content
