// A component that plays sound at its object: one main clip (play, stop, pause, unPause,
// a seekable time, looping) plus any number of overlapping one-shots.
//
// The fields are read every frame, so changing volume, pitch or spatialBlend while a clip
// plays takes effect at the end of that frame. spatialBlend 0 is a plain 2D sound; 1 places it
// at the object relative to the active listener, fading from minDistance outwards. Disabling or
// destroying the source stops and releases everything it plays. Playing needs an enabled source
// on an active object; the request is refused with a warning otherwise.
//
// playOnAwake plays the clip the first time the source is enabled; set it before then (in the
// constructor, or inside an Engine::Construction as scene builders do).
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/core/Component.h"

namespace sl {

class AudioClip;

class AudioSource : public Component {
 public:
  AudioSource() = default;
  explicit AudioSource(std::shared_ptr<const AudioClip> clip, bool playOnAwake = false)
      : clip(std::move(clip)), playOnAwake(playOnAwake) {}

  std::shared_ptr<const AudioClip> clip;
  bool loop = false;
  float volume = 1.0f;  // 0 to 1
  float pitch = 1.0f;   // playback rate, 0.05 to 8
  bool playOnAwake = false;
  float spatialBlend = 0.0f;   // 0 = 2D, 1 = 3D at the object
  float minDistance = 1.0f;    // 3D: full volume up to here
  float maxDistance = 500.0f;  // 3D: no further fading past here
  // Keeps playing through the global pause (AudioSystem::setPaused); not through an application pause.
  bool ignoreListenerPause = false;
  // Which of the mix's volumes scales it (AudioSystem::setMixVolume).
  enum class Mix : uint8_t { Effects, Music };
  Mix mix = Mix::Effects;

  // Plays `clip` from the start (or from a time set while stopped); restarts it if playing.
  void play();
  // Stops the clip and every one-shot of this source.
  void stop();
  // Holds the clip and the one-shots where they are, and lets them carry on.
  void pause();
  void unPause();
  // Plays a clip over whatever this source plays, at volume × volumeScale, never looping.
  void playOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale = 1.0f);

  // The main clip has been started and has neither ended nor been stopped or paused. It stays
  // true while only the global or application pause holds it.
  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  // One-shots of this source still sounding or held.
  int oneShotsPlaying() const;
  // Seconds into the main clip. Setting it while stopped picks where the next play starts.
  float time() const;
  void setTime(float seconds);

  void onEnable() override;
  void onDisable() override;
  std::string_view typeName() const override { return "AudioSource"; }

 private:
  bool canPlay(const char* what) const;

  uint32_t voice_ = 0;
  float startTime_ = 0.0f;
  bool paused_ = false;
  bool awakePlayed_ = false;
};

}  // namespace sl
