// The sounds that tell the player how the fight goes, synthesised in code and cached by name:
//   "ambient-wind"   open ground: gusting wind (a loop)
//   "ambient-fire"   industry and depots: a distant fire's crackle over a low roar (a loop)
//   "ambient-city"   streets and towns: traffic hum, a far horn and a siren (a loop)
//   "ambient-night"  any level at night: crickets over a soft breeze (a loop)
//   "hit-confirm"    the player's shot struck a target: a short bright tick
//   "kill-confirm"   the player's shot killed: a low thud under two rising bell notes
//   "sting-complete" the level is won: a rising major phrase
//   "sting-fail"     the level is lost: a falling minor phrase
// The loops repeat without a seam and sit well under the shots. Clips are mono at
// SoundBank::kSampleRate; every call with a name returns the same clip.
#pragma once

#include <memory>
#include <string_view>

namespace sl {
class AudioClip;
class AudioSystem;
}  // namespace sl

namespace content {

std::shared_ptr<const sl::AudioClip> feedbackSound(std::string_view name);
// The clip to play: with the silent sound backend, where no one hears it, a loop bed is silence
// of its length and name, never synthesised; otherwise feedbackSound(name).
std::shared_ptr<const sl::AudioClip> feedbackSoundForPlayback(const sl::AudioSystem& audio, std::string_view name);

}  // namespace content
