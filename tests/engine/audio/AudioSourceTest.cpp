// Sources, the listener and the audio system on the silent backend, driven by the headless loop.
// Frames are 1/16 s so that clip times come out exact.
#include <gtest/gtest.h>

#include <functional>
#include <glm/geometric.hpp>
#include <memory>
#include <vector>

#include "CaseNames.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace sl {
namespace {

// A power of two is exact in a float, so adding it frame after frame gathers no rounding error: 8
// frames are exactly 0.5 s and 4 are 0.25 s.
constexpr float kFrame = 1.0f / 16.0f;

// The length comes from the number of samples, so 0.5 s is 4000 samples at this rate. The name
// matters too, as the system's play counts are looked up by it.
std::shared_ptr<const AudioClip> clipOf(const char* name, float seconds) {
  const int rate = 8000;
  return AudioClip::fromFloat(name, std::vector<float>(static_cast<size_t>(seconds * rate), 0.25f), rate);
}

// Tests that count frames need this config, because a default Engine steps by 1/60 s and their
// clip times would not match.
Engine::Config frames() { return Engine::Config{.frameTime = kFrame, .seed = 1}; }

// The clip may be null for a source that plays just one-shots.
AudioSource* sourceOn(Engine& e, const char* objectName, std::shared_ptr<const AudioClip> clip) {
  return e.createObject(objectName)->addComponent<AudioSource>(std::move(clip));
}

// Later tests cast the backend to SilentAudioBackend without a check, which is valid only while an
// engine set up with no other backend gets this one.
TEST(AudioSystemTest, PlainEngineGetsTheSilentBackend) {
  Engine e;
  EXPECT_EQ(AudioSystem::of(e).backendName(), "silent");
}

struct PauseCase {
  const char* name;
  std::function<void(Engine&, bool)> setPaused;
  // True for a pause that stops even the sources marked ignoreListenerPause; it decides what the
  // menu source is expected to do.
  bool holdsSourcesThatIgnoreListenerPause;
};

class AudioPauseTest : public ::testing::TestWithParam<PauseCase> {};

TEST_P(AudioPauseTest, HoldsEveryPlayingSourceWhereItIsAndResumesFromThere) {
  const PauseCase& pc = GetParam();
  Engine e(frames());
  AudioSystem& sys = AudioSystem::of(e);
  // Four seconds outlast the 32 frames, or 2 s, that the test runs, so no source ends or wraps and
  // a changed time can come only from the pause.
  auto clip = clipOf("music", 4.0f);
  AudioSource* music = sourceOn(e, "music", clip);
  music->loop = true;
  AudioSource* voice = sourceOn(e, "voice", clip);
  AudioSource* menu = sourceOn(e, "menu", clip);
  menu->ignoreListenerPause = true;
  for (AudioSource* s : {music, voice, menu}) s->play();
  e.runFrames(8);
  ASSERT_FLOAT_EQ(music->time(), 0.5f);

  pc.setPaused(e, true);
  // The one that may still sound is the menu source.
  const int stillSounding = pc.holdsSourcesThatIgnoreListenerPause ? 0 : 1;
  EXPECT_EQ(sys.playingCount(), stillSounding);
  AudioSource* late = sourceOn(e, "late", clip);
  late->play();  // started during the pause: waits for the end of it
  // Sixteen frames are one second, so a menu source that is not held goes from 0.5 to 1.5 while
  // the held ones keep their time.
  e.runFrames(16);
  EXPECT_FLOAT_EQ(music->time(), 0.5f);
  EXPECT_FLOAT_EQ(voice->time(), 0.5f);
  EXPECT_FLOAT_EQ(late->time(), 0.0f);
  EXPECT_FLOAT_EQ(menu->time(), pc.holdsSourcesThatIgnoreListenerPause ? 0.5f : 1.5f);
  // A source held by either pause still reports isPlaying, while playingCount leaves it out. The
  // two answer different questions during a pause.
  EXPECT_TRUE(music->isPlaying()) << "held, not stopped";
  EXPECT_EQ(sys.playingCount(), stillSounding);

  pc.setPaused(e, false);
  // The count is back at once, before another frame runs, and includes the source that was started
  // during the pause.
  EXPECT_EQ(sys.playingCount(), 4);
  e.runFrames(8);
  EXPECT_FLOAT_EQ(music->time(), 1.0f);
  EXPECT_FLOAT_EQ(voice->time(), 1.0f);
  // The late source has played just the 8 frames since the pause ended, starting from its
  // beginning.
  EXPECT_FLOAT_EQ(late->time(), 0.5f);
  EXPECT_FLOAT_EQ(menu->time(), pc.holdsSourcesThatIgnoreListenerPause ? 1.0f : 2.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, AudioPauseTest,
    ::testing::Values(PauseCase{"ListenerPause", [](Engine& e, bool p) { AudioSystem::of(e).setPaused(p); }, false},
                      PauseCase{"ApplicationPause", [](Engine& e, bool p) { e.setApplicationPaused(p); }, true}),
    [](const ::testing::TestParamInfo<PauseCase>& p) { return std::string(p.param.name); });

TEST(AudioSystemTest, ListenerAndSourcePausesStackIndependently) {
  Engine e(frames());
  AudioSystem& sys = AudioSystem::of(e);
  AudioSource* s = sourceOn(e, "s", clipOf("c", 4.0f));
  s->play();
  s->pause();
  sys.setPaused(true);
  sys.setPaused(false);
  e.runFrames(4);
  EXPECT_FLOAT_EQ(s->time(), 0.0f) << "ending the global pause does not undo the source's own pause";
  // Unlike a source held by the global pause, one paused by its own pause() reports that it is not
  // playing.
  EXPECT_FALSE(s->isPlaying());
  s->unPause();
  e.runFrames(4);
  EXPECT_FLOAT_EQ(s->time(), 0.25f);
  EXPECT_TRUE(s->isPlaying());
}

// The pair holds the pitch and the number of frames a shot lasts at that pitch.
class OneShotTest : public ::testing::TestWithParam<std::pair<float, int>> {};

TEST_P(OneShotTest, OverlappingShotsEachEndAfterTheirLength) {
  const auto [pitch, framesToEnd] = GetParam();
  Engine e(frames());
  AudioSystem& sys = AudioSystem::of(e);
  auto shot = clipOf("shot", 0.5f);
  // There is no main clip, as playOneShot brings its own. Any time spent playing therefore belongs
  // to the shots.
  AudioSource* gun = sourceOn(e, "gun", nullptr);
  gun->pitch = pitch;
  gun->playOneShot(shot, 0.5f);
  // The second shot starts one frame after the first, so their ends can be told apart.
  e.step();
  gun->playOneShot(shot);
  EXPECT_EQ(gun->oneShotsPlaying(), 2);
  EXPECT_FALSE(gun->isPlaying()) << "one-shots are not the main clip";

  // With 8 frames to the end, one has passed and six more make seven, the last at which both shots
  // play. The first ends on the eighth and the second on the ninth.
  e.runFrames(framesToEnd - 2);
  EXPECT_EQ(gun->oneShotsPlaying(), 2);
  e.step();
  EXPECT_EQ(gun->oneShotsPlaying(), 1) << "the first shot ends after its length";
  e.step();
  EXPECT_EQ(gun->oneShotsPlaying(), 0);
  EXPECT_EQ(sys.playingCount("shot"), 0);

  // playCount and the history keep the starts after the sounds are over, whereas playingCount
  // drops back to 0.
  EXPECT_EQ(sys.playCount("shot"), 2);
  ASSERT_EQ(sys.playHistory().size(), 2u);
  EXPECT_EQ(sys.playHistory()[0].object, "gun");
  EXPECT_TRUE(sys.playHistory()[0].oneShot);
  // Frames are counted from 0, and one step ran before the second shot.
  EXPECT_EQ(sys.playHistory()[1].frame, 1u);
}

// A 0.5 s clip at 1/16 s frames: 8 frames at pitch 1, 4 at pitch 2.
INSTANTIATE_TEST_SUITE_P(Pitches, OneShotTest, ::testing::Values(std::pair{1.0f, 8}, std::pair{2.0f, 4}),
                         [](const ::testing::TestParamInfo<std::pair<float, int>>& p) {
                           // GoogleTest allows only letters, digits and underscores in a test
                           // name, so a float's decimal point cannot go in as it is.
                           return "pitch" + casenames::number(p.param.first);
                         });

TEST(AudioSourceTest, MainClipEndsLoopsSeeksAndRestarts) {
  Engine e(frames());
  AudioSource* s = sourceOn(e, "s", clipOf("c", 1.0f));
  s->play();
  // Fifteen frames reach 0.9375 s of the one-second clip; the sixteenth reaches its end, where the
  // time goes back to 0.
  e.runFrames(15);
  EXPECT_TRUE(s->isPlaying());
  e.step();
  EXPECT_FALSE(s->isPlaying()) << "a non-looping clip ends after its length";
  EXPECT_FLOAT_EQ(s->time(), 0.0f);

  s->setTime(0.75f);  // while stopped: where the next play starts
  s->play();
  // Three frames add 0.1875 to the start at 0.75, which stops one frame short of the end.
  e.runFrames(3);
  EXPECT_FLOAT_EQ(s->time(), 0.9375f);
  // The earlier setTime counted for one start alone: playing again begins at 0 and not at 0.75.
  s->play();  // restarts
  EXPECT_FLOAT_EQ(s->time(), 0.0f);

  s->loop = true;
  // Twenty frames are 1.25 s, one whole pass of the clip and 0.25 s of the next.
  e.runFrames(20);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_FLOAT_EQ(s->time(), 0.25f) << "a looping clip wraps";
  s->setTime(0.5f);
  EXPECT_FLOAT_EQ(s->time(), 0.5f);
  // Stopping removes the voice immediately, without waiting for a frame.
  s->stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(AudioSystem::of(e).voices().empty());
}

TEST(AudioSourceTest, PlayOnAwakePlaysOnTheFirstEnableOnly) {
  Engine e(frames());
  AudioSystem& sys = AudioSystem::of(e);
  auto clip = clipOf("music", 4.0f);
  AudioSource* music = nullptr;
  AudioSource* quiet = nullptr;
  Object* o = nullptr;
  {
    Engine::Construction c(e);  // as a scene builder sets fields before the objects wake
    o = e.createObject("music");
    // The source is added bare and its fields are set afterwards. This works because waking waits
    // for the end of the Construction scope, when clip and playOnAwake are both in place.
    music = o->addComponent<AudioSource>();
    music->clip = clip;
    music->playOnAwake = true;
    // Given a clip but not playOnAwake, this source shows that having a clip does not start it.
    quiet = e.createObject("quiet")->addComponent<AudioSource>(clip);
    EXPECT_FALSE(music->isPlaying());
  }
  // Leaving the scope above woke the objects, so the clip is playing before any frame has run.
  EXPECT_TRUE(music->isPlaying());
  EXPECT_FALSE(quiet->isPlaying());
  EXPECT_EQ(sys.playCount("music"), 1);

  // Deactivating stops the music, and activating again does not bring it back. The play count
  // staying at 1 rules out a restart that ended unnoticed.
  o->setActive(false);
  o->setActive(true);
  EXPECT_FALSE(music->isPlaying());
  EXPECT_EQ(sys.playCount("music"), 1);
}

struct StopCase {
  const char* name;
  // Gets the engine, the object and the source, so each case can act at the level it needs.
  std::function<void(Engine&, Object*, AudioSource*)> apply;
};

class SourceStopTest : public ::testing::TestWithParam<StopCase> {};

TEST_P(SourceStopTest, StopsAndReleasesEverythingTheSourcePlays) {
  Engine e(frames());
  AudioSystem& sys = AudioSystem::of(e);
  Object* o = e.createObject("gun");
  auto* s = o->addComponent<AudioSource>(clipOf("loop", 2.0f));
  // Looping keeps the main clip from ending by itself, and each shot lasts 8 frames while the test
  // runs two. An empty voice list can then come only from the way of stopping.
  s->loop = true;
  s->play();
  s->playOneShot(clipOf("shot", 0.5f));
  s->playOneShot(clipOf("shot", 0.5f));
  e.step();
  // One voice for the main clip and one for each of the two shots.
  ASSERT_EQ(sys.voices().size(), 3u);

  GetParam().apply(e, o, s);
  e.step();
  EXPECT_TRUE(sys.voices().empty());
  EXPECT_EQ(sys.playingCount(), 0);
  // Checked apart from the system's own list, since a voice could be gone from there and still be
  // held by the backend.
  EXPECT_EQ(static_cast<SilentAudioBackend&>(sys.backend()).voiceCount(), 0u) << "backend voices released";
}

INSTANTIATE_TEST_SUITE_P(
    Ways, SourceStopTest,
    ::testing::Values(StopCase{"DisableSource", [](Engine&, Object*, AudioSource* s) { s->setEnabled(false); }},
                      StopCase{"DeactivateObject", [](Engine&, Object* o, AudioSource*) { o->setActive(false); }},
                      StopCase{"DestroyObject", [](Engine& e, Object* o, AudioSource*) { e.destroy(o); }},
                      StopCase{"Stop", [](Engine&, Object*, AudioSource* s) { s->stop(); }}),
    [](const ::testing::TestParamInfo<StopCase>& p) { return std::string(p.param.name); });

TEST(AudioSourceTest, DisabledSourceRefusesToPlay) {
  Engine e(frames());
  AudioSource* s = sourceOn(e, "s", clipOf("c", 1.0f));
  s->setEnabled(false);
  // The capture has to exist before the calls whose warnings it counts, one for play and one for
  // playOneShot. A refused play is not counted as a start.
  log::Capture capture;
  s->play();
  s->playOneShot(clipOf("shot", 0.5f));
  EXPECT_EQ(capture.count(log::Level::Warning), 2);
  EXPECT_EQ(AudioSystem::of(e).playCount("c"), 0);
  EXPECT_TRUE(AudioSystem::of(e).voices().empty());
}

struct SpatialCase {
  const char* name;
  // Relative to the listener: the test adds the listener's height of 1 to it.
  glm::vec3 sourcePos;
  float blend;
  float listenerYaw;  // degrees
  // The expected gain before the source's volume of 0.8 is applied.
  float gain;
  // As the listener hears it: -Z is straight ahead and +X is to the right.
  glm::vec3 direction;
};

class SpatialTest : public ::testing::TestWithParam<SpatialCase> {};

TEST_P(SpatialTest, GainAndDirectionFollowTheListener) {
  const SpatialCase& c = GetParam();
  Engine e(frames());
  Object* ears = e.createObject("camera");
  ears->addComponent<AudioListener>();
  ears->setPosition({0, 1, 0});
  ears->setEulerAngles({0, c.listenerYaw, 0});
  Object* o = e.createObject("thing");
  o->setPosition(c.sourcePos + glm::vec3(0, 1, 0));
  auto* s = o->addComponent<AudioSource>(clipOf("c", 2.0f));
  s->spatialBlend = c.blend;
  s->volume = 0.8f;
  s->minDistance = 2.0f;
  s->play();
  e.step();
  const auto voices = AudioSystem::of(e).voices();
  ASSERT_EQ(voices.size(), 1u);
  // At 10 units with a minimum distance of 2 the distance factor is 2 / 10 = 0.2, so a fully 3D
  // source is heard at 0.8 * 0.2 = 0.16.
  EXPECT_NEAR(voices[0].params.gain, 0.8f * c.gain, 1e-4f);
  EXPECT_NEAR(glm::distance(voices[0].params.direction, c.direction), 0.0f, 1e-4f);
}

// A distance of 1.5 lies inside the minimum of 2 and stays at full gain. Half blend lies midway
// between the 2D gain of 1 and the 3D gain of 0.2, which is 0.6, and its direction midway between
// ahead and right. A yaw of 90 turns the listener to face -X, so a source at +X is behind it.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpatialTest,
    ::testing::Values(
        SpatialCase{"TwoDIsCentredAndFull", {10, 0, 0}, 0.0f, 0.0f, 1.0f, {0, 0, -1}},
        SpatialCase{"ThreeDToTheRightFades", {10, 0, 0}, 1.0f, 0.0f, 0.2f, {1, 0, 0}},
        SpatialCase{"InsideMinDistanceIsFull", {0, 0, -1.5f}, 1.0f, 0.0f, 1.0f, {0, 0, -1}},
        SpatialCase{"ListenerTurnedLeftHearsItBehind", {10, 0, 0}, 1.0f, 90.0f, 0.2f, {0, 0, 1}},
        SpatialCase{"HalfBlendIsBetween", {10, 0, 0}, 0.5f, 0.0f, 0.6f, glm::normalize(glm::vec3(0.5f, 0, -0.5f))}),
    [](const ::testing::TestParamInfo<SpatialCase>& p) { return std::string(p.param.name); });

TEST(AudioSystemTest, MasterVolumeReachesTheBackend) {
  Engine e(frames());
  AudioSystem& sys = AudioSystem::of(e);
  sys.setMasterVolume(0.25f);
  // The backend has the new gain as soon as the setter returns; no frame is needed.
  EXPECT_FLOAT_EQ(static_cast<SilentAudioBackend&>(sys.backend()).masterGain(), 0.25f);
  // Values above 1 are cut to full volume, so 3.0 is stored as 1.0.
  sys.setMasterVolume(3.0f);
  EXPECT_FLOAT_EQ(sys.masterVolume(), 1.0f);
}

}  // namespace
}  // namespace sl
