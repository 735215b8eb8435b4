// The synthesised sound bank and the synthesiser parts its sounds depend on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundBank.h"
#include "engine/audio/Synth.h"

namespace sl {
namespace {

// Checks the clips of the sound bank against a table of names and accepted lengths, measuring the
// samples themselves for range, loudness and a quiet ending. The same table is the full list of
// names the bank must offer, so a sound added to the bank needs a row here too. The music loop has
// its own check at the point where its last sample meets its first. The synthesiser tests after it
// judge pitch by counting sign changes and level by root mean square, and each test makes its own
// Synth.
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
  // Tracked apart from the peak because std::max(peak, NaN) keeps the old peak, so a NaN sample
  // would pass the range check unseen.
  bool finite = true;
  for (size_t i = 0; i < clip->sampleCount(); ++i) {
    const float v = clip->sample(i);
    finite = finite && std::isfinite(v);
    peak = std::max(peak, std::fabs(v));
    // Summed in double, since a float total would lose small squares over the hundreds of
    // thousands of samples in a long clip.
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
                           // GoogleTest accepts only letters, digits and underscores in a
                           // parameter name, so "menu-music" becomes "menu_music". The change is
                           // made on a copy, and the lookup by name still uses the hyphen.
                           std::string n = p.param.name;
                           std::replace(n.begin(), n.end(), '-', '_');
                           return n;
                         });

TEST(SoundBankTest, CoversEveryNameOnceAndCachesClips) {
  // Equal sizes together with every table name being found rule out both an extra name and a
  // duplicate in the bank.
  EXPECT_EQ(SoundBank::names().size(), std::size(kClips));
  for (const auto& c : kClips)
    EXPECT_NE(std::find(SoundBank::names().begin(), SoundBank::names().end(), c.name), SoundBank::names().end());
  EXPECT_EQ(SoundBank::get("click"), SoundBank::get("click")) << "made once, then shared";
  EXPECT_EQ(SoundBank::get("no-such-sound"), nullptr);
}

TEST(SoundBankTest, MusicLoopHasNoSeam) {
  auto music = SoundBank::get("menu-music");
  ASSERT_NE(music, nullptr);
  const size_t n = music->sampleCount();
  std::vector<float> steps;
  steps.reserve(n);
  for (size_t i = 1; i < n; ++i) steps.push_back(std::fabs(music->sample(i) - music->sample(i - 1)));
  // Puts the 99th percentile step in its sorted place without sorting the rest. With 1001 samples
  // there are 1000 steps and the index is 990, so 990 of the steps are no larger than the one
  // read.
  std::nth_element(steps.begin(), steps.begin() + static_cast<long>(steps.size() * 99 / 100), steps.end());
  const float typicalLargeStep = steps[steps.size() * 99 / 100];
  const float seam = std::fabs(music->sample(0) - music->sample(n - 1));
  EXPECT_LT(seam, 0.05f);
  EXPECT_LE(seam, typicalLargeStep) << "the jump from the last sample back to the first is no bigger than "
                                       "the signal's own large steps, so there is no click";
  // The end is not a fade to silence: the music carries on across the loop point.
  double tail = 0;
  // Averages the last 2205 samples, which is 0.05 s at 44100 samples a second. The music must have
  // at least that many, as the subtraction is unsigned.
  for (size_t i = n - 2205; i < n; ++i) tail += std::fabs(music->sample(i));
  EXPECT_GT(tail / 2205, 0.01);
}

// ---- the synthesiser parts

int zeroCrossings(const Synth::Signal& s) {
  int n = 0;
  // A sample of exactly zero counts as positive, so -0.5, 0, 0.5 is one crossing and not two. An
  // empty signal gives 0.
  for (size_t i = 1; i < s.size(); ++i)
    if ((s[i - 1] < 0) != (s[i] < 0)) ++n;
  return n;
}

TEST(SynthTest, OscillatorsRunAtTheirFrequencyAndSweepsEndAtTheTarget) {
  Synth s(44100);
  for (auto wave : {Synth::Wave::Sine, Synth::Wave::Triangle, Synth::Wave::Square, Synth::Wave::Saw}) {
    const Synth::Signal t = s.tone(wave, 1.0f, 220.0f);
    // A wave changes sign twice a cycle, so 220 Hz for one second gives 440. The margin of 3
    // covers a crossing gained or lost at the ends.
    EXPECT_NEAR(zeroCrossings(t), 440, 3) << "wave " << static_cast<int>(wave);
    EXPECT_LE(Synth::peak(t), 1.1f);
  }
  // An exponential sweep 200 -> 800 Hz: the last tenth runs near 800 Hz, the first near 200.
  const Synth::Signal sweep = s.tone(Synth::Wave::Sine, 1.0f, 200.0f, 800.0f);
  const Synth::Signal head(sweep.begin(), sweep.begin() + 4410), tail(sweep.end() - 4410, sweep.end());
  // The sweep's frequency is 200 * 4^t, and the middle of the first tenth is t = 0.05, or about
  // 214 Hz. That makes some 429 crossings a second, about 43 in the 4410 samples counted.
  EXPECT_NEAR(zeroCrossings(head) / 0.1, 2 * 200 * std::pow(4.0, 0.05), 25);
  EXPECT_NEAR(zeroCrossings(tail) / 0.1, 2 * 800 * std::pow(4.0, -0.05), 25);
}

TEST(SynthTest, FiltersPassTheirBandAndCutTheRest) {
  Synth s(44100);
  auto level = [&](float freq, auto filter) {
    Synth::Signal t = s.tone(Synth::Wave::Sine, 0.5f, freq);
    filter(t);
    return Synth::rms(Synth::Signal(t.begin() + 4410, t.end()));  // past the filter's settling
  };
  // The empty filter gives the level of an untouched tone, against which the filtered levels are
  // compared as ratios.
  const float full = level(1000.0f, [](Synth::Signal&) {});
  auto low = [&](Synth::Signal& x) { s.lowPass(x, 500.0f); };
  auto high = [&](Synth::Signal& x) { s.highPass(x, 2000.0f); };
  auto band = [&](Synth::Signal& x) { s.bandPass(x, 1000.0f, 4.0f); };
  EXPECT_GT(level(100.0f, low), 0.9f * full);
  EXPECT_LT(level(8000.0f, low), 0.1f * full);
  EXPECT_GT(level(10000.0f, high), 0.8f * full);
  EXPECT_LT(level(100.0f, high), 0.1f * full);
  EXPECT_NEAR(level(1000.0f, band), full, 0.02f * full) << "unity gain at the centre";
  EXPECT_LT(level(250.0f, band), 0.15f * full);
  EXPECT_LT(level(4000.0f, band), 0.15f * full);
}

TEST(SynthTest, NoiseRepeatsForASeedAndDiffersBetweenSeeds) {
  Synth a(44100, 7), b(44100, 7), c(44100, 8);
  const auto na = a.noise(0.1f), nb = b.noise(0.1f), nc = c.noise(0.1f);
  EXPECT_EQ(na, nb);
  EXPECT_NE(na, nc);
  EXPECT_LE(Synth::peak(na), 1.0f);
  EXPECT_NEAR(Synth::rms(na), 1.0f / std::sqrt(3.0f), 0.02f) << "uniform in [-1, 1]";
}

TEST(SynthTest, ReverbAddsADecayingTail) {
  Synth s(44100);
  Synth::Signal x = s.tone(Synth::Wave::Sine, 0.05f, 500.0f);
  s.decay(x, 0.01f);
  const size_t dryLength = x.size();
  s.reverb(x, 1.0f, 0.5f, 1.5f);
  // Has to hold before the windows are read: the later one ends at sample 52920 + 4410 = 57330,
  // and its iterators are not checked against the end.
  ASSERT_EQ(x.size(), dryLength + s.samplesFor(1.5f));
  auto window = [&](float from) {
    const size_t i = s.samplesFor(from);
    return Synth::rms(Synth::Signal(x.begin() + static_cast<long>(i), x.begin() + static_cast<long>(i + 4410)));
  };
  EXPECT_GT(window(0.2f), 1e-3f) << "the tail rings on after the dry sound";
  EXPECT_LT(window(1.2f), window(0.2f) * 0.1f) << "and falls away, about 60 dB a second";
}

}  // namespace
}  // namespace sl
