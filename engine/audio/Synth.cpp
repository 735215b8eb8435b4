// The synthesiser's building blocks.
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sl {
namespace {

// Builds sounds as vectors of float samples: sources create a signal, then envelopes, filters and
// shapers change it in place, and mixing adds one signal into another. Lengths and positions given
// in seconds pass through samplesFor, so they round to samples in the same way. The random state
// is the only thing that changes between calls, so the order of noise, smoothNoise and random
// calls decides what each one yields. Filters and reverb start from silence on each call and carry
// nothing over to the next.
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// The polynomial band-limited step: smooths the jump of a naive square or saw over one sample
// on either side, which removes most of the aliasing a naive waveform would fold back.
float polyBlep(float t, float dt) {
  // t is the phase from 0 to 1 and dt the phase step per sample. Just after the wrap the
  // correction climbs from -1 to 0; just before it, from 0 to 1.
  if (t < dt) {
    const float x = t / dt;
    return x + x - x * x - 1.0f;
  }
  if (t > 1.0f - dt) {
    const float x = (t - 1.0f) / dt;
    return x * x + x + x + 1.0f;
  }
  return 0.0f;
}

}  // namespace

Synth::Synth(int sampleRate, uint32_t seed)
    : sampleRate_(sampleRate > 0 ? sampleRate : 44100),
      state_(0x9E3779B97F4A7C15ull ^ (uint64_t{seed} * 0xD1B54A32D192ED03ull)) {
  // Xorshift can never leave a state of 0, and every random number would then be 0.
  if (state_ == 0) state_ = 1;
}

// Rounds to the nearest sample: 0.001 s at 44100 Hz is 44.1, so 44. Zero and negative times give
// 0.
size_t Synth::samplesFor(float secs) const {
  return secs <= 0 ? 0 : static_cast<size_t>(std::lround(static_cast<double>(secs) * sampleRate_));
}

float Synth::random() {
  // xorshift64*: small, fast and the same everywhere.
  state_ ^= state_ >> 12;
  state_ ^= state_ << 25;
  state_ ^= state_ >> 27;
  const uint64_t r = state_ * 0x2545F4914F6CDD1Dull;
  // The top 24 bits fit a float exactly, so the largest result is just below 1 and cannot round up
  // to it.
  return static_cast<float>(r >> 40) / static_cast<float>(1u << 24);
}

float Synth::noteFrequency(float midiNote) { return 440.0f * std::exp2((midiNote - 69.0f) / 12.0f); }

// ---- sources

Synth::Signal Synth::silence(float secs) const { return Signal(samplesFor(secs), 0.0f); }

Synth::Signal Synth::tone(Wave wave, float secs, float frequency, float endFrequency) const {
  Signal out(samplesFor(secs));
  const float sr = static_cast<float>(sampleRate_);
  const float f0 = std::max(frequency, 0.01f);
  const float ratio = endFrequency > 0 ? endFrequency / f0 : 1.0f;
  const float n = static_cast<float>(std::max<size_t>(out.size(), 1));
  float phase = 0.0f;
  for (size_t i = 0; i < out.size(); ++i) {
    // The glide is even in pitch, not in Hz: from 220 to 440 it passes about 311 halfway.
    const float f = ratio == 1.0f ? f0 : f0 * std::pow(ratio, static_cast<float>(i) / n);
    // Capping the step at half a cycle means a single subtraction below is enough to bring the
    // phase back under 1.
    const float dt = std::min(f / sr, 0.5f);
    float v = 0.0f;
    switch (wave) {
      case Wave::Sine:
        v = std::sin(kTwoPi * phase);
        break;
      case Wave::Triangle:
        v = 1.0f - 4.0f * std::fabs(phase - 0.5f);
        break;
      case Wave::Square:
        // The square jumps twice per cycle, so it needs a second correction half a cycle away. At
        // phase 0 the sum is 1 - 1 - 0 = 0, midway through the jump.
        v = (phase < 0.5f ? 1.0f : -1.0f) + polyBlep(phase, dt) - polyBlep(std::fmod(phase + 0.5f, 1.0f), dt);
        break;
      case Wave::Saw:
        v = 2.0f * phase - 1.0f - polyBlep(phase, dt);
        break;
    }
    out[i] = v;
    phase += dt;
    if (phase >= 1.0f) phase -= 1.0f;
  }
  return out;
}

Synth::Signal Synth::noise(float secs) {
  Signal out(samplesFor(secs));
  for (float& v : out) v = random() * 2.0f - 1.0f;
  return out;
}

Synth::Signal Synth::smoothNoise(float secs, float rate) {
  Signal out(samplesFor(secs));
  const float step = std::max(rate, 0.01f) / static_cast<float>(sampleRate_);
  // Both values are drawn even for an empty signal, which still moves the random sequence on.
  float a = random() * 2.0f - 1.0f;
  float b = random() * 2.0f - 1.0f;
  float t = 0.0f;
  for (float& v : out) {
    // Cosine interpolation between held random values keeps the curve smooth.
    const float w = 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * t);
    v = a + (b - a) * w;
    t += step;
    if (t >= 1.0f) {
      t -= 1.0f;
      // The old target becomes the new start, so the curve has no jump where the segments meet.
      a = b;
      b = random() * 2.0f - 1.0f;
    }
  }
  return out;
}

// ---- envelopes

void Synth::adsr(Signal& s, float attack, float decayTime, float sustain, float release) const {
  const float sr = static_cast<float>(sampleRate_);
  const size_t n = s.size();
  // A release longer than the signal is cut to fit, so the subtraction cannot go below zero and
  // the fade covers the whole signal.
  const size_t releaseStart = n - std::min(n, samplesFor(release));
  for (size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / sr;
    float e;
    // Each division is reached only when its stage lasts longer than zero, so an attack or decay
    // of 0 is simply skipped.
    if (t < attack)
      e = t / attack;
    else if (t < attack + decayTime)
      e = 1.0f - (1.0f - sustain) * (t - attack) / decayTime;
    else
      e = sustain;
    // The release scales whatever level the other stages have reached. Over four samples the
    // factors are 1, 0.75, 0.5 and 0.25.
    if (i >= releaseStart) e *= static_cast<float>(n - i) / static_cast<float>(n - releaseStart);
    s[i] *= e;
  }
}

void Synth::decay(Signal& s, float timeConstant, float attack) const {
  const float sr = static_cast<float>(sampleRate_);
  // Multiplying by k once per sample leaves about 37% of the level after timeConstant seconds.
  const float k = std::exp(-1.0f / (std::max(timeConstant, 1e-5f) * sr));
  const size_t attackSamples = std::max<size_t>(1, samplesFor(attack));
  float e = 1.0f;
  for (size_t i = 0; i < s.size(); ++i) {
    const float a = i < attackSamples ? static_cast<float>(i) / static_cast<float>(attackSamples) : 1.0f;
    s[i] *= a * e;
    e *= k;
  }
}

void Synth::fadeIn(Signal& s, float secs) const {
  const size_t n = std::min(s.size(), samplesFor(secs));
  // With n = 4 the factors are 0, 0.25, 0.5 and 0.75, and the next sample is untouched.
  for (size_t i = 0; i < n; ++i) s[i] *= static_cast<float>(i) / static_cast<float>(n);
}

void Synth::fadeOut(Signal& s, float secs) const {
  const size_t n = std::min(s.size(), samplesFor(secs));
  for (size_t i = 0; i < n; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
}

// ---- filters

void Synth::lowPass(Signal& s, float cutoff, float endCutoff) const {
  const float sr = static_cast<float>(sampleRate_);
  // The cutoff stays below half the sample rate: at 44100 Hz the ceiling is 21609 Hz.
  const float c0 = std::clamp(cutoff, 1.0f, sr * 0.49f);
  const float ratio = endCutoff > 0 ? std::clamp(endCutoff, 1.0f, sr * 0.49f) / c0 : 1.0f;
  const float n = static_cast<float>(std::max<size_t>(s.size(), 1));
  float a = 1.0f - std::exp(-kTwoPi * c0 / sr);
  float y = 0.0f;
  for (size_t i = 0; i < s.size(); ++i) {
    // A sweep refreshes the coefficient every 32 samples, which saves a pow and an exp on the
    // others.
    if (ratio != 1.0f && (i & 31) == 0)
      a = 1.0f - std::exp(-kTwoPi * c0 * std::pow(ratio, static_cast<float>(i) / n) / sr);
    y += a * (s[i] - y);
    s[i] = y;
  }
}

void Synth::highPass(Signal& s, float cutoff) const {
  const float sr = static_cast<float>(sampleRate_);
  const float a = 1.0f - std::exp(-kTwoPi * std::clamp(cutoff, 1.0f, sr * 0.49f) / sr);
  float low = 0.0f;
  for (float& v : s) {
    // low follows the slow part of the signal, and subtracting it leaves the fast part; a constant
    // input fades to 0.
    low += a * (v - low);
    v -= low;
  }
}

void Synth::bandPass(Signal& s, float centre, float q) const {
  const float sr = static_cast<float>(sampleRate_);
  const float w0 = kTwoPi * std::clamp(centre, 1.0f, sr * 0.49f) / sr;
  const float alpha = std::sin(w0) / (2.0f * std::max(q, 0.05f));
  const float a0 = 1.0f + alpha;
  const float b0 = alpha / a0, b2 = -alpha / a0;
  const float a1 = -2.0f * std::cos(w0) / a0, a2 = (1.0f - alpha) / a0;
  float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  for (float& v : s) {
    const float x = v;
    const float y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2;
    // The older values must be shifted first, or x2 and y2 would receive the current sample.
    x2 = x1, x1 = x, y2 = y1, y1 = y;
    v = y;
  }
}

// ---- shaping and mixing

void Synth::gain(Signal& s, float g) {
  for (float& v : s) v *= g;
}

void Synth::distort(Signal& s, float drive) {
  if (drive <= 0) return;
  // With drive 2, an input of 0.5 becomes 0.76 / 0.96, about 0.79, while 1 stays 1. A drive of 0
  // would divide by zero here, hence the early return.
  const float norm = 1.0f / std::tanh(drive);
  for (float& v : s) v = std::tanh(drive * v) * norm;
}

void Synth::clip(Signal& s, float limit) {
  // limit must not be negative, since std::clamp needs its lower bound to be no greater than its
  // upper.
  for (float& v : s) v = std::clamp(v, -limit, limit);
}

float Synth::peak(const Signal& s) {
  float p = 0.0f;
  for (float v : s) p = std::max(p, std::fabs(v));
  return p;
}

float Synth::rms(const Signal& s) {
  if (s.empty()) return 0.0f;
  double sum = 0;
  for (float v : s) sum += static_cast<double>(v) * v;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

void Synth::normalize(Signal& s, float target) {
  const float p = peak(s);
  if (p > 1e-9f) gain(s, target / p);
}

void Synth::multiply(Signal& s, const Signal& by) {
  // Past the end of the modulator the signal is silenced, not left as it was.
  for (size_t i = 0; i < s.size(); ++i) s[i] *= i < by.size() ? by[i] : 0.0f;
}

void Synth::mix(Signal& dst, const Signal& src, float g, float at) const {
  const size_t start = samplesFor(at);
  if (dst.size() < start + src.size()) dst.resize(start + src.size(), 0.0f);
  for (size_t i = 0; i < src.size(); ++i) dst[start + i] += src[i] * g;
}

void Synth::mixWrapped(Signal& dst, const Signal& src, float g, float at) const {
  if (dst.empty()) return;
  const size_t n = dst.size();
  // A start beyond the end wraps too, and the empty check above keeps the modulo from dividing by
  // zero.
  size_t j = samplesFor(at) % n;
  for (float v : src) {
    dst[j] += v * g;
    if (++j == n) j = 0;
  }
}

void Synth::reverb(Signal& s, float decaySeconds, float wet, float tail) const {
  s.resize(s.size() + samplesFor(tail), 0.0f);
  // Mutually prime comb lengths keep the echoes from lining up into a metallic ring.
  static constexpr float kCombMs[4] = {29.7f, 37.1f, 41.1f, 43.7f};
  static constexpr float kAllpassMs[2] = {5.0f, 1.7f};
  const float damp = 0.25f;  // low pass inside the feedback: highs die out first, as in a room
  Signal sum(s.size(), 0.0f);
  for (float ms : kCombMs) {
    const size_t len = std::max<size_t>(1, samplesFor(ms / 1000.0f));
    // Each trip round the line loses its share of 60 dB: with 29.7 ms and a 1 s decay, fb is about
    // 0.81, and some 34 trips bring the level down to 0.001.
    const float fb = std::pow(10.0f, -3.0f * (ms / 1000.0f) / std::max(decaySeconds, 0.01f));
    std::vector<float> line(len, 0.0f);
    size_t p = 0;
    float filtered = 0.0f;
    for (size_t i = 0; i < s.size(); ++i) {
      // Reading the slot before overwriting it gives a delay of exactly len samples.
      const float out = line[p];
      filtered = out * (1.0f - damp) + filtered * damp;
      line[p] = s[i] + filtered * fb;
      sum[i] += out;
      if (++p == len) p = 0;
    }
  }
  for (float ms : kAllpassMs) {
    const size_t len = std::max<size_t>(1, samplesFor(ms / 1000.0f));
    const float g = 0.7f;
    std::vector<float> line(len, 0.0f);
    size_t p = 0;
    for (float& v : sum) {
      const float delayed = line[p];
      // The same g feeds back here and forward with opposite sign below, so the echoes are spread
      // in time without favouring a frequency.
      line[p] = v + delayed * g;
      v = delayed - line[p] * g;
      if (++p == len) p = 0;
    }
  }
  // The factor 0.25 averages the four combs before the wet level applies.
  for (size_t i = 0; i < s.size(); ++i) s[i] += sum[i] * (wet * 0.25f);
}

}  // namespace sl
