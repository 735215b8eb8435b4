// Recipes for the feedback sounds and their cache.
#include "content/audio/FeedbackSounds.h"

#include <array>
#include <cmath>
#include <map>
#include <string>

#include "content/audio/SoundBank.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Synth.h"
#include "engine/core/Log.h"

namespace content {
namespace {

using Signal = sl::Synth::Signal;
using Wave = sl::Synth::Wave;

Signal normalized(Signal s, float peak = 1.0f) {
  sl::Synth::normalize(s, peak);
  return s;
}

// Folds the last `overlap` seconds of `s` over its start with a crossfade, so the result loops
// without a click: its last sample runs straight on into its first.
Signal seamless(const sl::Synth& synth, const Signal& s, float overlap) {
  const size_t ov = synth.samplesFor(overlap);
  if (s.size() <= ov * 2) return s;
  const size_t n = s.size() - ov;
  Signal out(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(n));
  for (size_t i = 0; i < ov; ++i) {
    const float k = static_cast<float>(i) / static_cast<float>(ov);
    out[i] = s[i] * k + s[n + i] * (1.0f - k);
  }
  return out;
}

// Gusts: a slow swell between `low` and 1.
Signal gusts(sl::Synth& s, float seconds, float rate, float low) {
  Signal g = s.smoothNoise(seconds, rate);
  for (float& v : g) v = low + (1.0f - low) * (0.5f + 0.5f * v);
  return g;
}

// A breeze: band-passed noise whose level and colour drift with the gusts.
Signal wind(sl::Synth& s, float seconds, float centre, float level) {
  Signal w = s.noise(seconds);
  s.bandPass(w, centre, 0.7f);
  s.lowPass(w, centre * 2.5f);
  Signal g = gusts(s, seconds, 0.35f, 0.25f);
  sl::Synth::multiply(w, g);
  sl::Synth::gain(w, level / std::max(1e-6f, sl::Synth::peak(w)));
  return w;
}

constexpr float kBed = 12.0f;     // seconds of one loop
constexpr float kFold = 1.5f;     // seconds folded over the seam
constexpr float kBedPeak = 0.5f;  // the beds stay well below the shots

Signal ambientWind(sl::Synth& s) {
  Signal out = wind(s, kBed + kFold, 500.0f, 1.0f);
  sl::Synth::Signal high = wind(s, kBed + kFold, 1800.0f, 0.35f);
  s.mix(out, high);
  // Sand and grit blown past.
  Signal hiss = s.noise(kBed + kFold);
  s.highPass(hiss, 3000.0f);
  sl::Synth::multiply(hiss, gusts(s, kBed + kFold, 0.5f, 0.0f));
  s.mix(out, normalized(std::move(hiss)), 0.08f);
  s.highPass(out, 40.0f);
  return normalized(seamless(s, out, kFold), kBedPeak);
}

Signal ambientFire(sl::Synth& s) {
  const float len = kBed + kFold;
  // The low roar of a big fire far off.
  Signal roar = s.noise(len);
  s.lowPass(roar, 220.0f);
  s.lowPass(roar, 220.0f);
  sl::Synth::multiply(roar, gusts(s, len, 0.6f, 0.5f));
  Signal out = normalized(std::move(roar), 0.8f);
  // Crackle: short clicks of band-passed noise, thick and thin.
  for (int i = 0; i < 90; ++i) {
    const float at = s.random() * (len - 0.1f);
    Signal pop = s.noise(0.03f);
    s.bandPass(pop, 900.0f + s.random() * 2600.0f, 2.0f);
    s.decay(pop, 0.004f + s.random() * 0.006f, 0.0003f);
    s.mix(out, normalized(std::move(pop)), 0.12f + 0.3f * s.random() * s.random(), at);
  }
  // Now and then a far boom rolling in.
  for (const float at : {2.5f, 8.0f}) {
    Signal boom = s.tone(Wave::Sine, 2.0f, 60.0f, 32.0f);
    s.decay(boom, 0.5f, 0.05f);
    Signal rumble = s.noise(2.0f);
    s.lowPass(rumble, 150.0f);
    s.lowPass(rumble, 150.0f);
    s.decay(rumble, 0.6f, 0.05f);
    s.mix(boom, normalized(std::move(rumble)), 0.8f);
    s.mix(out, boom, 0.35f, at);
  }
  out.resize(s.samplesFor(len));
  s.highPass(out, 30.0f);
  return normalized(seamless(s, out, kFold), kBedPeak);
}

Signal ambientCity(sl::Synth& s) {
  const float len = kBed + kFold;
  // Traffic: a low hum of many engines, with a car passing now and then.
  Signal hum = s.noise(len);
  s.lowPass(hum, 320.0f);
  s.lowPass(hum, 500.0f);
  Signal out = normalized(std::move(hum), 0.6f);
  for (const float at : {1.0f, 6.5f}) {
    Signal car = s.noise(3.0f);
    s.bandPass(car, 260.0f, 0.8f);
    s.adsr(car, 1.3f, 0.2f, 0.8f, 1.4f);
    s.mix(out, normalized(std::move(car)), 0.2f, at);
  }
  // A far horn, two notes.
  for (const float f : {392.0f, 494.0f}) {
    Signal horn = s.tone(Wave::Square, 0.45f, f);
    s.mix(horn, s.tone(Wave::Square, 0.45f, f * 1.26f), 0.7f);
    s.lowPass(horn, 1400.0f);
    s.adsr(horn, 0.03f, 0.05f, 0.8f, 0.1f);
    s.mix(out, normalized(std::move(horn)), 0.07f, f < 400.0f ? 4.2f : 4.75f);
  }
  // A siren wailing a long way off.
  Signal siren = s.silence(5.0f);
  for (int k = 0; k < 5; ++k) {
    Signal up = s.tone(Wave::Triangle, 0.5f, 650.0f, 950.0f);
    Signal down = s.tone(Wave::Triangle, 0.5f, 950.0f, 650.0f);
    s.mix(siren, up, 1.0f, k * 1.0f);
    s.mix(siren, down, 1.0f, k * 1.0f + 0.5f);
  }
  s.adsr(siren, 1.5f, 0.5f, 0.8f, 1.8f);
  s.lowPass(siren, 1800.0f);
  s.mix(out, normalized(std::move(siren)), 0.06f, 7.5f);
  // The street's own breeze.
  s.mix(out, wind(s, len, 700.0f, 0.25f));
  out.resize(s.samplesFor(len));
  s.highPass(out, 30.0f);
  return normalized(seamless(s, out, kFold), kBedPeak);
}

Signal ambientNight(sl::Synth& s) {
  const float len = kBed + kFold;
  Signal out = wind(s, len, 380.0f, 0.5f);
  // Crickets: chirps of three quick pulses near 4.5 kHz, at irregular intervals, two voices.
  for (int voice = 0; voice < 2; ++voice) {
    const float f = voice == 0 ? 4400.0f : 5100.0f;
    float at = 0.2f + 0.4f * s.random();
    while (at < len - 0.2f) {
      for (int p = 0; p < 3; ++p) {
        Signal pulse = s.tone(Wave::Sine, 0.025f, f);
        s.adsr(pulse, 0.004f, 0.005f, 0.7f, 0.01f);
        s.mix(out, pulse, voice == 0 ? 0.12f : 0.08f, at + p * 0.035f);
      }
      at += 0.45f + 0.5f * s.random();
    }
  }
  // An owl once in a while.
  for (const float at : {3.0f, 3.5f}) {
    Signal hoot = s.tone(Wave::Sine, 0.4f, 420.0f, 380.0f);
    s.adsr(hoot, 0.06f, 0.1f, 0.6f, 0.2f);
    s.mix(out, hoot, 0.12f, at);
  }
  out.resize(s.samplesFor(len));
  s.highPass(out, 40.0f);
  return normalized(seamless(s, out, kFold), kBedPeak * 0.8f);
}

Signal hitConfirm(sl::Synth& s) {
  Signal out = s.tone(Wave::Sine, 0.09f, 2300.0f, 1900.0f);
  s.mix(out, s.tone(Wave::Triangle, 0.09f, 3450.0f), 0.3f);
  s.decay(out, 0.018f, 0.0008f);
  Signal tick = s.noise(0.01f);
  s.highPass(tick, 4000.0f);
  s.decay(tick, 0.002f, 0.0002f);
  s.mix(out, normalized(std::move(tick)), 0.4f);
  s.fadeOut(out, 0.02f);
  return normalized(std::move(out), 0.55f);
}

Signal bell(sl::Synth& s, float f, float seconds, float timeConstant) {
  Signal n = s.tone(Wave::Sine, seconds, f);
  s.mix(n, s.tone(Wave::Sine, seconds, f * 2.0f), 0.35f);
  s.mix(n, s.tone(Wave::Sine, seconds, f * 2.76f), 0.12f);
  s.decay(n, timeConstant, 0.002f);
  return n;
}

Signal killConfirm(sl::Synth& s) {
  Signal out = s.silence(0.6f);
  Signal thud = s.tone(Wave::Sine, 0.25f, 150.0f, 60.0f);
  s.decay(thud, 0.06f, 0.002f);
  s.mix(out, thud, 0.8f);
  s.mix(out, bell(s, 988.0f, 0.4f, 0.08f), 0.45f, 0.01f);
  s.mix(out, bell(s, 1480.0f, 0.5f, 0.14f), 0.5f, 0.09f);
  s.reverb(out, 0.5f, 0.15f, 0.2f);
  s.fadeOut(out, 0.08f);
  return normalized(std::move(out), 0.7f);
}

// A short phrase of pad chords with a melody on top: notes are MIDI numbers, one per beat.
Signal phrase(sl::Synth& s, const std::array<int, 4>& melody, const std::array<int, 3>& chord, float beat,
              bool falling) {
  const float len = beat * 4.0f + 1.6f;
  Signal out = s.silence(len);
  for (size_t i = 0; i < melody.size(); ++i) {
    const float f = sl::Synth::noteFrequency(static_cast<float>(melody[i]));
    const float held = i + 1 == melody.size() ? 1.6f : beat * 1.1f;
    Signal note = s.tone(Wave::Saw, held, f);
    s.mix(note, s.tone(Wave::Square, held, f * 0.5f), 0.3f);
    s.lowPass(note, falling ? 1200.0f : 3200.0f, falling ? 500.0f : 1500.0f);
    s.adsr(note, 0.01f, 0.12f, 0.55f, held * 0.5f);
    s.mix(out, note, 0.3f, static_cast<float>(i) * beat);
  }
  for (int n : chord) {
    const float f = sl::Synth::noteFrequency(static_cast<float>(n));
    const float held = len - beat * 3.0f;
    Signal voice = s.tone(Wave::Saw, held, f * 0.997f);
    s.mix(voice, s.tone(Wave::Saw, held, f * 1.003f), 1.0f);
    s.lowPass(voice, 1500.0f);
    s.adsr(voice, 0.15f, 0.3f, 0.7f, held * 0.6f);
    s.mix(out, voice, 0.08f, beat * 3.0f);
  }
  // A low drum on the first and last beat.
  for (const float at : {0.0f, beat * 3.0f}) {
    Signal drum = s.tone(Wave::Sine, 0.5f, 110.0f, 45.0f);
    s.decay(drum, 0.12f, 0.002f);
    s.mix(out, drum, 0.6f, at);
  }
  s.reverb(out, 1.4f, 0.3f, 0.6f);
  s.highPass(out, 25.0f);
  s.fadeOut(out, 0.4f);
  return normalized(std::move(out), 0.75f);
}

Signal stingComplete(sl::Synth& s) { return phrase(s, {67, 72, 76, 79}, {60, 64, 67}, 0.16f, false); }
Signal stingFail(sl::Synth& s) { return phrase(s, {67, 63, 60, 55}, {48, 51, 55}, 0.3f, true); }

using Recipe = Signal (*)(sl::Synth&);
struct Entry {
  const char* name;
  Recipe recipe;
  uint32_t seed;
  bool bed = false;  // a loop of kBed + kFold seconds folded over its seam
};
constexpr std::array<Entry, 8> kEntries = {{
    {"ambient-wind", ambientWind, 101, true},
    {"ambient-fire", ambientFire, 102, true},
    {"ambient-city", ambientCity, 103, true},
    {"ambient-night", ambientNight, 104, true},
    {"hit-confirm", hitConfirm, 105},
    {"kill-confirm", killConfirm, 106},
    {"sting-complete", stingComplete, 107},
    {"sting-fail", stingFail, 108},
}};

}  // namespace

std::shared_ptr<const sl::AudioClip> feedbackSound(std::string_view name) {
  static std::map<std::string, std::shared_ptr<const sl::AudioClip>, std::less<>> cache;
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  for (const Entry& e : kEntries) {
    if (name != e.name) continue;
    sl::Synth synth(SoundBank::kSampleRate, e.seed);
    std::shared_ptr<const sl::AudioClip> clip =
        sl::AudioClip::fromFloat(e.name, e.recipe(synth), SoundBank::kSampleRate);
    cache.emplace(e.name, clip);
    return clip;
  }
  sl::log::warning("feedbackSound: no sound named '", name, "'");
  return nullptr;
}

std::shared_ptr<const sl::AudioClip> feedbackSoundForPlayback(const sl::AudioSystem& audio, std::string_view name) {
  if (audio.backendName() == "silent") {
    static std::map<std::string, std::shared_ptr<const sl::AudioClip>, std::less<>> silent;
    if (auto it = silent.find(name); it != silent.end()) return it->second;
    for (const Entry& e : kEntries) {
      if (name != e.name || !e.bed) continue;
      const sl::Synth synth(SoundBank::kSampleRate, e.seed);
      std::shared_ptr<const sl::AudioClip> clip = sl::AudioClip::silence(
          e.name, synth.samplesFor(kBed + kFold) - synth.samplesFor(kFold), SoundBank::kSampleRate);
      silent.emplace(e.name, clip);
      return clip;
    }
  }
  return feedbackSound(name);
}

}  // namespace content
