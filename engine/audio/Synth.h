// A small offline synthesiser for making the game's sounds in code: oscillators (band-limited
// square and saw), seeded noise, envelopes, one-pole and band-pass filters, pitch sweeps,
// mixing, distortion, a short reverb tail and normalisation. Everything works on mono float
// signals at the synth's sample rate; nothing runs in real time.
//
// The output is deterministic: the same seed gives the same noise on every machine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sl {

class Synth {
 public:
  using Signal = std::vector<float>;
  enum class Wave { Sine, Triangle, Square, Saw };

  explicit Synth(int sampleRate = 44100, uint32_t seed = 1);
  int sampleRate() const { return sampleRate_; }
  size_t samplesFor(float seconds) const;
  float seconds(const Signal& s) const { return static_cast<float>(s.size()) / static_cast<float>(sampleRate_); }

  // ---- sources
  Signal silence(float seconds) const;
  // An oscillator at `frequency` Hz; when `endFrequency` is above 0 the pitch glides
  // exponentially to it over the length (a pitch sweep). Square and saw are band-limited.
  Signal tone(Wave wave, float seconds, float frequency, float endFrequency = 0.0f) const;
  // White noise in [-1, 1]; successive calls continue one seeded sequence.
  Signal noise(float seconds);
  // Noise that holds each random value for 1/rate seconds and glides between them: a rumble.
  Signal smoothNoise(float seconds, float rate);

  // ---- envelopes (in place)
  // Attack, decay to the sustain level, hold, and a release over the last `release` seconds.
  void adsr(Signal& s, float attack, float decay, float sustain, float release) const;
  // A short linear attack, then exp(-t / timeConstant).
  void decay(Signal& s, float timeConstant, float attack = 0.001f) const;
  void fadeIn(Signal& s, float seconds) const;
  void fadeOut(Signal& s, float seconds) const;

  // ---- filters (in place)
  // One-pole low pass; when `endCutoff` is above 0 the cutoff sweeps exponentially to it.
  void lowPass(Signal& s, float cutoff, float endCutoff = 0.0f) const;
  // One-pole high pass.
  void highPass(Signal& s, float cutoff) const;
  // Two-pole band pass with unity gain at `centre`; higher q is narrower.
  void bandPass(Signal& s, float centre, float q) const;

  // ---- shaping and mixing
  static void gain(Signal& s, float g);
  // Soft clipping by tanh(drive · x), scaled so a full-scale input stays at full scale.
  static void distort(Signal& s, float drive);
  static void clip(Signal& s, float limit);
  // Scales so the loudest sample is `peak`; a silent signal is left alone.
  static void normalize(Signal& s, float peak = 0.9f);
  static float peak(const Signal& s);
  static float rms(const Signal& s);
  // Sample-by-sample product (amplitude or ring modulation); `s` keeps its length.
  static void multiply(Signal& s, const Signal& by);
  // Adds `src` × gain into `dst` starting `at` seconds in; `dst` grows to fit.
  void mix(Signal& dst, const Signal& src, float g = 1.0f, float at = 0.0f) const;
  // Like mix, but what runs past the end of `dst` wraps round to its start: for loops.
  void mixWrapped(Signal& dst, const Signal& src, float g = 1.0f, float at = 0.0f) const;
  // A reverb-ish tail from four parallel feedback combs into two allpasses. `decaySeconds` is
  // roughly how long the tail takes to fall by 60 dB, `wet` its level against the dry signal,
  // and the signal grows by `tail` seconds so the tail can ring out.
  void reverb(Signal& s, float decaySeconds, float wet, float tail) const;

  // Frequency in Hz of a MIDI note number (69 = A4 = 440 Hz).
  static float noteFrequency(float midiNote);
  // The next number in [0, 1) from the synth's seeded sequence (shared with noise()).
  float random();

 private:
  int sampleRate_;
  uint64_t state_;
};

}  // namespace sl
