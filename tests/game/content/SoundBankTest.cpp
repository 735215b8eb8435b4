// The synthesised sound bank: every sound audible, of a plausible length, made once; the music loop seamless.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/audio/SoundBank.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"

namespace sl {
namespace {

using content::SoundBank;

struct ClipExpectation {
  const char* name;
  float minSeconds;
  float maxSeconds;
};

// Lengths a listener would accept for each kind of sound.
const ClipExpectation kClips[] = {
    {"rifle", 0.3f, 1.2f},   {"sniper", 0.8f, 2.5f},    {"minigun", 0.08f, 0.4f}, {"reload", 0.6f, 2.0f},
    {"empty", 0.03f, 0.3f},  {"explosion", 1.5f, 4.0f}, {"impact", 0.15f, 1.0f},  {"flesh", 0.1f, 0.6f},
    {"grenade", 0.8f, 2.5f}, {"click", 0.02f, 0.2f},    {"coin", 0.4f, 1.6f},     {"menu-music", 8.0f, 16.5f},
};

class SoundBankClipTest : public ::testing::TestWithParam<ClipExpectation> {};

TEST_P(SoundBankClipTest, IsAudibleWithinFullScaleAndOfPlausibleLength) {
  const ClipExpectation& want = GetParam();
  auto clip = SoundBank::get(want.name);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name(), want.name);
  EXPECT_GE(clip->length(), want.minSeconds);
  EXPECT_LE(clip->length(), want.maxSeconds);

  float peak = 0.0f;
  double sumSquares = 0.0;
  bool finite = true;
  for (size_t i = 0; i < clip->sampleCount(); ++i) {
    const float v = clip->sample(i);
    // Tracked apart from the peak because std::max(peak, NaN) returns peak, so a NaN sample would
    // go unseen there.
    finite = finite && std::isfinite(v);
    peak = std::max(peak, std::fabs(v));
    sumSquares += static_cast<double>(v) * v;
  }
  const double rms = std::sqrt(sumSquares / static_cast<double>(clip->sampleCount()));
  EXPECT_TRUE(finite);
  EXPECT_LE(peak, 1.0f);
  EXPECT_GT(peak, 0.5f) << "normalised close to full scale";
  EXPECT_GT(rms, 0.01) << "not silent";
  // Sounds end quietly rather than being cut off; the music loop is checked for its seam below.
  if (std::string(want.name) != "menu-music") {
    EXPECT_LT(std::fabs(clip->sample(clip->sampleCount() - 1)), 0.01f);
  }
}

INSTANTIATE_TEST_SUITE_P(AllClips, SoundBankClipTest, ::testing::ValuesIn(kClips),
                         [](const ::testing::TestParamInfo<ClipExpectation>& p) {
                           // Test names may not contain a dash, so "menu-music" runs as
                           // menu_music.
                           std::string n = p.param.name;
                           std::replace(n.begin(), n.end(), '-', '_');
                           return n;
                         });

TEST(SoundBankTest, CoversEveryNameOnceAndCachesClips) {
  // Equal counts, together with each expected name being found below, mean that the bank has no
  // sound the table lacks. A new sound therefore needs a row in kClips.
  EXPECT_EQ(SoundBank::names().size(), std::size(kClips));
  for (const auto& c : kClips)
    EXPECT_NE(std::find(SoundBank::names().begin(), SoundBank::names().end(), c.name), SoundBank::names().end());
  EXPECT_EQ(SoundBank::get("click"), SoundBank::get("click")) << "made once, then shared";
  EXPECT_EQ(SoundBank::get("no-such-sound"), nullptr);
}

// A run with no sound device plays silence of each sound's own length and makes no sound.
TEST(SoundBankTest, SilentPlaybackIsSilenceOfTheSoundsOwnLength) {
  const AudioSystem silent(AudioSystem::Mode::Silent);
  for (const std::string& name : SoundBank::names()) {
    const auto played = SoundBank::forPlayback(silent, name);
    const auto made = SoundBank::get(name);
    ASSERT_NE(played, nullptr) << name;
    ASSERT_NE(made, nullptr) << name;
    // The silent clip must be an object of its own: sharing the made one would play the real
    // sound, and muting that would spoil it for every other user.
    EXPECT_NE(played, made) << name;
    EXPECT_EQ(played->name(), name);
    EXPECT_EQ(played->sampleCount(), made->sampleCount())
        << name << ": the bank's length for it is not the " << made->length() << " s its recipe makes";
    bool quiet = true;
    for (size_t i = 0; i < played->sampleCount(); ++i) quiet = quiet && played->sample(i) == 0.0f;
    EXPECT_TRUE(quiet) << name;
    EXPECT_EQ(SoundBank::forPlayback(silent, name), played) << name << ": made once, then shared";
  }
}

TEST(SoundBankTest, MusicLoopHasNoSeam) {
  auto music = SoundBank::get("menu-music");
  ASSERT_NE(music, nullptr);
  const size_t n = music->sampleCount();
  std::vector<float> steps;
  steps.reserve(n);
  for (size_t i = 1; i < n; ++i) steps.push_back(std::fabs(music->sample(i) - music->sample(i - 1)));
  // Puts the 99th percentile in its place without sorting everything: of 1000 steps, index 990
  // holds a value that at most 9 others exceed. A percentile is used rather than the maximum so
  // that a single stray click elsewhere cannot raise the limit.
  std::nth_element(steps.begin(), steps.begin() + static_cast<long>(steps.size() * 99 / 100), steps.end());
  const float typicalLargeStep = steps[steps.size() * 99 / 100];
  const float seam = std::fabs(music->sample(0) - music->sample(n - 1));
  EXPECT_LT(seam, 0.05f);
  EXPECT_LE(seam, typicalLargeStep) << "the jump from the last sample back to the first is no bigger than "
                                       "the signal's own large steps, so there is no click";
  // The end is not a fade to silence: the music carries on across the loop point.
  double tail = 0;
  // The clip must hold at least 2205 samples, since n is unsigned and a shorter one would wrap the
  // start index.
  for (size_t i = n - 2205; i < n; ++i) tail += std::fabs(music->sample(i));
  // The mean size of those last samples; a fade-out would bring it close to 0.
  EXPECT_GT(tail / 2205, 0.01);
}

}  // namespace
}  // namespace sl
