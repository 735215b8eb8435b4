// The listener registers with the audio system while enabled.
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"

namespace sl {

void AudioListener::onEnable() { AudioSystem::of(engine()).addListener(this); }

void AudioListener::onDisable() {
  if (AudioSystem* sys = engine().subsystem<AudioSystem>()) sys->removeListener(this);
}

}  // namespace sl
