// The OpenAL Soft backend on its null output device (ALSOFT_DRIVERS=null), which mixes
// without a sound card. Skipped when even that device cannot open.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/OpenALAudioBackend.h"
#include "engine/audio/Synth.h"
#include "engine/core/Engine.h"

namespace sl {
namespace {

// A synthesised tone of `seconds`, long enough to seek in.
std::shared_ptr<const AudioClip> tone(const char* name, float seconds, float hz) {
  Synth s(44100);
  return AudioClip::fromFloat(name, s.tone(Synth::Wave::Sine, seconds, hz), 44100);
}

TEST(OpenALBackendTest, PlaysPausesAndStopsOnTheNullDevice) {
  // OpenAL Soft reads its driver list once, when first used; this runs before that.
  setenv("ALSOFT_DRIVERS", "null", 1);
  Engine e;
  AudioSystem* sys = e.addSubsystem<AudioSystem>(AudioSystem::Mode::OpenAL);
  if (!sys->usesOpenAL()) GTEST_SKIP() << "no OpenAL device opened, not even the null one";
  auto* backend = dynamic_cast<OpenALAudioBackend*>(&sys->backend());
  ASSERT_NE(backend, nullptr);
  EXPECT_EQ(&AudioSystem::of(e), sys) << "the host's system is the one sources find";

  Object* o = e.createObject("gun");
  auto* music = o->addComponent<AudioSource>(tone("loop", 4.0f, 220.0f));
  music->loop = true;
  music->spatialBlend = 1.0f;
  o->setPosition({3, 0, -4});
  music->play();
  music->playOneShot(tone("shot", 0.5f, 880.0f), 0.7f);
  e.step();
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(music->oneShotsPlaying(), 1);

  music->pause();
  EXPECT_FALSE(music->isPlaying());
  music->unPause();
  EXPECT_TRUE(music->isPlaying());
  sys->setPaused(true);
  e.step();
  EXPECT_EQ(sys->playingCount(), 0);
  sys->setPaused(false);
  sys->setMasterVolume(0.5f);
  music->setTime(2.0f);
  EXPECT_GE(music->time(), 2.0f);
  e.step();

  music->stop();
  EXPECT_FALSE(music->isPlaying());
  EXPECT_EQ(music->oneShotsPlaying(), 0);
  music->play();
  e.destroy(o);
  e.step();
  EXPECT_TRUE(sys->voices().empty());
  EXPECT_EQ(backend->errorCount(), 0);
}

}  // namespace
}  // namespace sl
