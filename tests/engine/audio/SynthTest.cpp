// The synthesiser parts sounds are made from: oscillators, filters, seeded noise and reverb.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/Synth.h"

namespace sl {
namespace {

// Measures the output of the synthesiser parts rather than comparing it with stored samples, so a
// part may change its method as long as pitch, level and decay stay within the margins. Pitch
// comes from counting sign changes, level from the root mean square of a stretch of signal.
// Filters and effects change the signal they are given in place, so each measurement starts from a
// freshly made tone.
int zeroCrossings(const Synth::Signal& s) {
  int n = 0;
  for (size_t i = 1; i < s.size(); ++i)
    if ((s[i - 1] < 0) != (s[i] < 0)) ++n;
  return n;
}

TEST(SynthTest, OscillatorsRunAtTheirFrequencyAndSweepsEndAtTheTarget) {
  Synth s(44100);
  for (auto wave : {Synth::Wave::Sine, Synth::Wave::Triangle, Synth::Wave::Square, Synth::Wave::Saw}) {
    const Synth::Signal t = s.tone(wave, 1.0f, 220.0f);
    EXPECT_NEAR(zeroCrossings(t), 440, 3) << "wave " << static_cast<int>(wave);
    EXPECT_LE(Synth::peak(t), 1.1f);
  }
  // An exponential sweep 200 -> 800 Hz: the last tenth runs near 800 Hz, the first near 200.
  const Synth::Signal sweep = s.tone(Synth::Wave::Sine, 1.0f, 200.0f, 800.0f);
  const Synth::Signal head(sweep.begin(), sweep.begin() + 4410), tail(sweep.end() - 4410, sweep.end());
  EXPECT_NEAR(zeroCrossings(head) / 0.1, 2 * 200 * std::pow(4.0, 0.05), 25);
  // The middle of the last tenth lies 0.05 s before the end, where the sweep is at 800 * 4^-0.05,
  // about 746 Hz, hence some 1493 crossings a second.
  EXPECT_NEAR(zeroCrossings(tail) / 0.1, 2 * 800 * std::pow(4.0, -0.05), 25);
}

TEST(SynthTest, FiltersPassTheirBandAndCutTheRest) {
  Synth s(44100);
  auto level = [&](float freq, auto filter) {
    Synth::Signal t = s.tone(Synth::Wave::Sine, 0.5f, freq);
    filter(t);
    // Drops the first 0.1 s of the 0.5 s tone, leaving 17640 of 22050 samples.
    return Synth::rms(Synth::Signal(t.begin() + 4410, t.end()));  // past the filter's settling
  };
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
  // Two synths share seed 7 so that equal output must come from the seed, not from reading one
  // generator twice.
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
  ASSERT_EQ(x.size(), dryLength + s.samplesFor(1.5f));
  // Measures 0.1 s from the given time. The dry tone lasts 0.05 s, so what is heard at 0.2 s comes
  // from the reverb alone.
  auto window = [&](float from) {
    const size_t i = s.samplesFor(from);
    return Synth::rms(Synth::Signal(x.begin() + static_cast<long>(i), x.begin() + static_cast<long>(i + 4410)));
  };
  EXPECT_GT(window(0.2f), 1e-3f) << "the tail rings on after the dry sound";
  EXPECT_LT(window(1.2f), window(0.2f) * 0.1f) << "and falls away, about 60 dB a second";
}

}  // namespace
}  // namespace sl
