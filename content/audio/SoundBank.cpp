// Recipes for the game's sounds, built from the synthesiser's parts, and the cache that makes
// each clip once.
#include "content/audio/SoundBank.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <map>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Synth.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace content {
namespace {

using sl::AudioClip;
using sl::Synth;
namespace log = sl::log;

using Signal = Synth::Signal;
using Wave = Synth::Wave;

Signal normalized(Signal s, float peak = 1.0f) {
  Synth::normalize(s, peak);
  return s;
}

// The last steps every effect shares: a gentle high pass at 20 Hz to take out any offset the
// distortion left, a fade so the clip ends in silence, and the final level.
void finish(Synth& s, Signal& out, float fade, float peak) {
  s.highPass(out, 20.0f);
  s.fadeOut(out, fade);
  Synth::normalize(out, peak);
}

// ---- shared parts

// A metallic click: a burst of band-passed noise with a few inharmonic partials ringing after it.
Signal metalClick(Synth& s, float freq, float ring, float ringTime) {
  Signal burst = s.noise(0.05f);
  s.bandPass(burst, freq, 2.5f);
  s.decay(burst, 0.0035f, 0.0003f);
  Signal out = normalized(std::move(burst));
  static constexpr float kPartials[3] = {1.0f, 1.51f, 2.33f};
  static constexpr float kLevels[3] = {1.0f, 0.6f, 0.35f};
  for (int i = 0; i < 3; ++i) {
    Signal p = s.tone(Wave::Sine, ringTime * 8.0f, freq * 0.6f * kPartials[i]);
    s.decay(p, ringTime / static_cast<float>(i + 1), 0.0005f);
    s.mix(out, p, ring * kLevels[i]);
  }
  return out;
}

// A dull knock: a short low sine thump with a little low-passed noise.
Signal knock(Synth& s, float freq, float time) {
  Signal body = s.tone(Wave::Sine, time * 8.0f, freq * 1.4f, freq);
  s.decay(body, time, 0.001f);
  Signal grit = s.noise(time * 4.0f);
  s.lowPass(grit, freq * 6.0f);
  s.decay(grit, time * 0.5f, 0.0005f);
  s.mix(body, normalized(std::move(grit)), 0.4f);
  return body;
}

// A mechanical slide: band-passed noise that swells and fades, with a scratchy texture.
Signal slide(Synth& s, float seconds, float freq) {
  Signal n = s.noise(seconds);
  s.bandPass(n, freq, 1.2f);
  Signal grain = s.smoothNoise(seconds, 180.0f);
  for (float& g : grain) g = 0.4f + 0.6f * std::abs(g);
  Synth::multiply(n, grain);
  s.adsr(n, seconds * 0.4f, seconds * 0.3f, 0.6f, seconds * 0.3f);
  return normalized(std::move(n));
}

// ---- gun shots

struct ShotRecipe {
  float length;
  float crackTime, crackLevel;                      // supersonic crack: very short broadband noise
  float blastTime, blastFrom, blastTo, blastLevel;  // muzzle blast: noise with a closing low pass
  float thumpFrom, thumpTo, thumpTime, thumpLevel;  // the pressure wave's low thump
  float rumbleTime, rumbleLevel;                    // a low tail rolling away
  float drive;
  float roomDecay, roomWet, roomTail;
};

Signal gunShot(Synth& s, const ShotRecipe& r) {
  Signal out = s.silence(r.length);
  Signal crack = s.noise(0.06f);
  s.highPass(crack, 2000.0f);
  s.decay(crack, r.crackTime, 0.0002f);
  s.mix(out, normalized(std::move(crack)), r.crackLevel);

  Signal blast = s.noise(r.length);
  s.lowPass(blast, r.blastFrom, r.blastTo);
  s.lowPass(blast, r.blastFrom * 1.5f, r.blastTo * 1.5f);
  s.decay(blast, r.blastTime, 0.0008f);
  s.mix(out, normalized(std::move(blast)), r.blastLevel);

  Signal thump = s.tone(Wave::Sine, r.length, r.thumpFrom, r.thumpTo);
  s.decay(thump, r.thumpTime, 0.0015f);
  s.mix(out, thump, r.thumpLevel);

  if (r.rumbleLevel > 0) {
    Signal rumble = s.noise(r.length);
    s.lowPass(rumble, 260.0f);
    s.lowPass(rumble, 260.0f);
    s.decay(rumble, r.rumbleTime, 0.02f);
    s.mix(out, normalized(std::move(rumble)), r.rumbleLevel, 0.01f);
  }
  s.fadeOut(out, r.length * 0.4f);
  Synth::distort(out, r.drive);
  s.reverb(out, r.roomDecay, r.roomWet, r.roomTail);
  finish(s, out, 0.05f, 0.95f);
  return out;
}

Signal rifle(Synth& s) {
  return gunShot(s, {0.45f, 0.004f, 0.9f, 0.05f, 5000.0f, 350.0f, 1.0f, 170.0f, 50.0f, 0.045f, 0.9f, 0.15f, 0.35f, 2.2f,
                     0.9f, 0.22f, 0.35f});
}

Signal sniper(Synth& s) {
  return gunShot(s, {0.8f, 0.005f, 1.0f, 0.09f, 4200.0f, 220.0f, 1.0f, 130.0f, 34.0f, 0.1f, 1.0f, 0.4f, 0.6f, 2.6f,
                     2.0f, 0.35f, 0.9f});
}

Signal minigun(Synth& s) {
  Signal shot = gunShot(s, {0.16f, 0.003f, 0.8f, 0.025f, 6000.0f, 600.0f, 1.0f, 220.0f, 75.0f, 0.022f, 0.7f, 0.0f, 0.0f,
                            2.0f, 0.35f, 0.12f, 0.1f});
  // The barrels' whirr under the shot: a quick buzz that keeps a long burst sounding like one gun.
  Signal whirr = s.tone(Wave::Saw, s.seconds(shot), 95.0f, 80.0f);
  s.lowPass(whirr, 900.0f);
  s.decay(whirr, 0.08f, 0.002f);
  s.mix(shot, whirr, 0.12f);
  finish(s, shot, 0.03f, 0.95f);
  return shot;
}

// ---- handling

Signal reload(Synth& s) {
  Signal out = s.silence(1.25f);
  // Magazine release and the magazine sliding out.
  s.mix(out, metalClick(s, 3200.0f, 0.25f, 0.012f), 0.7f, 0.04f);
  s.mix(out, slide(s, 0.14f, 1800.0f), 0.25f, 0.09f);
  // The new magazine seated: a knock, then the catch clicking in.
  s.mix(out, knock(s, 180.0f, 0.02f), 0.8f, 0.46f);
  s.mix(out, metalClick(s, 2600.0f, 0.35f, 0.015f), 0.8f, 0.475f);
  // The bolt pulled back and let go.
  s.mix(out, slide(s, 0.09f, 2400.0f), 0.3f, 0.82f);
  s.mix(out, metalClick(s, 1900.0f, 0.4f, 0.02f), 0.75f, 0.9f);
  s.mix(out, metalClick(s, 2300.0f, 0.5f, 0.025f), 1.0f, 1.0f);
  s.mix(out, knock(s, 140.0f, 0.025f), 0.5f, 1.0f);
  s.reverb(out, 0.35f, 0.12f, 0.15f);
  finish(s, out, 0.05f, 0.9f);
  return out;
}

Signal empty(Synth& s) {
  Signal out = s.silence(0.12f);
  s.mix(out, metalClick(s, 4200.0f, 0.15f, 0.006f), 1.0f, 0.0f);
  s.mix(out, metalClick(s, 1600.0f, 0.1f, 0.008f), 0.35f, 0.012f);
  finish(s, out, 0.03f, 0.8f);
  return out;
}

// ---- hits and blasts

Signal explosion(Synth& s) {
  const float length = 2.6f;
  Signal out = s.silence(length);
  // The bang: a short broadband front.
  Signal front = s.noise(0.05f);
  s.highPass(front, 800.0f);
  s.decay(front, 0.008f, 0.0005f);
  s.mix(out, normalized(std::move(front)), 0.45f);

  // The boom: a falling sine with its octave, felt more than heard.
  Signal boom = s.tone(Wave::Sine, length, 72.0f, 24.0f);
  s.decay(boom, 0.4f, 0.004f);
  Signal boomOctave = s.tone(Wave::Sine, length, 144.0f, 48.0f);
  s.decay(boomOctave, 0.2f, 0.004f);
  s.mix(boom, boomOctave, 0.45f);
  s.mix(out, boom, 1.0f);

  // The blast: noise whose low pass closes from a roar to a rumble.
  Signal blast = s.noise(length);
  for (int pass = 0; pass < 3; ++pass) s.lowPass(blast, 2500.0f, 90.0f);
  s.decay(blast, 0.45f, 0.004f);
  s.mix(out, normalized(std::move(blast)), 0.9f);

  // The rumble rolling on afterwards.
  Signal rumble = s.smoothNoise(length, 70.0f);
  Signal rough = s.noise(length);
  s.lowPass(rough, 180.0f);
  s.lowPass(rough, 180.0f);
  s.mix(rumble, normalized(std::move(rough)), 0.6f);
  s.lowPass(rumble, 220.0f);
  s.adsr(rumble, 0.08f, 0.0f, 1.0f, 0.0f);
  s.decay(rumble, 0.8f, 0.0f);
  s.mix(out, normalized(std::move(rumble)), 0.7f, 0.02f);

  // Debris: a scatter of short gritty bits coming down in the first second.
  for (int i = 0; i < 14; ++i) {
    Signal bit = s.noise(0.1f);
    s.bandPass(bit, 600.0f + 1800.0f * s.random(), 2.0f);
    s.decay(bit, 0.012f + 0.02f * s.random(), 0.002f);
    s.mix(out, normalized(std::move(bit)), 0.05f + 0.06f * s.random(), 0.15f + 1.0f * s.random());
  }
  s.fadeOut(out, 0.9f);
  Synth::distort(out, 1.8f);
  s.reverb(out, 2.4f, 0.3f, 0.6f);
  finish(s, out, 0.3f, 0.95f);
  return out;
}

Signal impact(Synth& s) {
  Signal out = s.silence(0.45f);
  Signal hit = s.noise(0.06f);
  s.highPass(hit, 1200.0f);
  s.decay(hit, 0.005f, 0.0002f);
  s.mix(out, normalized(std::move(hit)), 1.0f);

  Signal body = s.noise(0.12f);
  s.lowPass(body, 1400.0f);
  s.decay(body, 0.018f, 0.0005f);
  s.mix(out, normalized(std::move(body)), 0.6f);

  // A ricochet ping off metal: inharmonic partials ringing briefly.
  static constexpr std::array<float, 4> kPing = {2350.0f, 3720.0f, 5180.0f, 6930.0f};
  for (size_t i = 0; i < kPing.size(); ++i) {
    Signal p = s.tone(Wave::Sine, 0.3f, kPing[i], kPing[i] * 0.97f);
    s.decay(p, 0.07f / static_cast<float>(i + 1), 0.0005f);
    s.mix(out, p, 0.16f / static_cast<float>(i + 1), 0.002f);
  }
  // Concrete crumbling after the strike.
  Signal crumble = s.noise(0.3f);
  s.bandPass(crumble, 2800.0f, 0.8f);
  Signal grain = s.smoothNoise(0.3f, 120.0f);
  for (float& g : grain) g = std::abs(g);
  Synth::multiply(crumble, grain);
  s.decay(crumble, 0.07f, 0.01f);
  s.fadeOut(crumble, 0.1f);
  s.mix(out, normalized(std::move(crumble)), 0.35f, 0.01f);
  s.fadeOut(out, 0.15f);
  s.reverb(out, 0.5f, 0.12f, 0.1f);
  finish(s, out, 0.04f, 0.9f);
  return out;
}

Signal flesh(Synth& s) {
  Signal out = s.silence(0.3f);
  Signal thud = s.tone(Wave::Sine, 0.3f, 120.0f, 55.0f);
  s.decay(thud, 0.05f, 0.001f);
  s.mix(out, thud, 1.0f);
  Signal slap = s.noise(0.2f);
  s.lowPass(slap, 700.0f);
  s.lowPass(slap, 900.0f);
  s.decay(slap, 0.035f, 0.0008f);
  s.mix(out, normalized(std::move(slap)), 0.7f);
  // The wet squelch: a band of noise that swells a little after the hit.
  Signal squish = s.noise(0.25f);
  s.bandPass(squish, 850.0f, 2.5f);
  s.adsr(squish, 0.012f, 0.0f, 1.0f, 0.0f);
  s.decay(squish, 0.05f, 0.0f);
  s.fadeOut(squish, 0.08f);
  s.mix(out, normalized(std::move(squish)), 0.35f, 0.004f);
  Synth::distort(out, 1.3f);
  s.lowPass(out, 5000.0f);  // a body muffles the hit: no bright edge
  finish(s, out, 0.05f, 0.85f);
  return out;
}

Signal grenade(Synth& s) {
  Signal out = s.silence(1.5f);
  // The pin pulled: a bright ring, then the spring lever flicking off.
  s.mix(out, metalClick(s, 5200.0f, 0.5f, 0.05f), 0.8f, 0.02f);
  s.mix(out, metalClick(s, 3600.0f, 0.4f, 0.03f), 0.5f, 0.16f);
  // Three bounces on hard ground, each weaker and closer to the last.
  static constexpr float kBounceAt[3] = {0.55f, 0.86f, 1.06f};
  static constexpr float kBounceLevel[3] = {1.0f, 0.6f, 0.35f};
  for (int i = 0; i < 3; ++i) {
    Signal b = knock(s, 300.0f, 0.03f);
    s.mix(b, metalClick(s, 1250.0f, 0.7f, 0.04f), 0.45f);
    s.mix(out, b, kBounceLevel[i], kBounceAt[i]);
  }
  // A short roll to rest.
  Signal roll = slide(s, 0.25f, 1400.0f);
  s.mix(out, roll, 0.12f, 1.14f);
  s.reverb(out, 0.6f, 0.15f, 0.0f);
  finish(s, out, 0.08f, 0.9f);
  return out;
}

// ---- interface

Signal click(Synth& s) {
  Signal out = s.tone(Wave::Sine, 0.06f, 1800.0f, 1500.0f);
  s.decay(out, 0.008f, 0.0005f);
  Signal upper = s.tone(Wave::Sine, 0.06f, 3100.0f);
  s.decay(upper, 0.004f, 0.0005f);
  s.mix(out, upper, 0.4f);
  Signal tick = s.noise(0.01f);
  s.highPass(tick, 4000.0f);
  s.decay(tick, 0.0015f, 0.0001f);
  s.mix(out, normalized(std::move(tick)), 0.3f);
  finish(s, out, 0.01f, 0.7f);
  return out;
}

// A bell note: partials at near-harmonic ratios, the higher ones dying sooner.
Signal bell(Synth& s, float freq, float length) {
  static constexpr std::array<float, 5> kRatio = {1.0f, 2.0f, 2.76f, 4.07f, 5.4f};
  static constexpr std::array<float, 5> kLevel = {1.0f, 0.55f, 0.3f, 0.16f, 0.08f};
  Signal out = s.silence(length);
  for (size_t i = 0; i < kRatio.size(); ++i) {
    Signal p = s.tone(Wave::Sine, length, freq * kRatio[i]);
    s.decay(p, 0.4f / (1.0f + static_cast<float>(i)), 0.002f);
    s.mix(out, p, kLevel[i]);
  }
  s.fadeOut(out, length * 0.5f);
  return out;
}

Signal coin(Synth& s) {
  Signal out = s.silence(1.0f);
  s.mix(out, bell(s, Synth::noteFrequency(83), 0.9f), 0.8f, 0.0f);    // B5
  s.mix(out, bell(s, Synth::noteFrequency(88), 0.9f), 1.0f, 0.085f);  // E6
  s.mix(out, bell(s, Synth::noteFrequency(95), 0.6f), 0.35f, 0.17f);  // B6
  s.reverb(out, 1.0f, 0.25f, 0.3f);
  finish(s, out, 0.15f, 0.8f);
  return out;
}

// ---- music

// Eight bars at 120 beats a minute over i–VI–III–VII, then i–VI–VII–V leading back to the start.
// Every note is mixed with wrap-round, and the reverb runs over two passes of the loop so the
// kept second pass already carries the tail of its own end: the loop repeats without a seam.
// The menu music's bars and beats, and so its length.
constexpr float kMusicBeat = 0.5f;
constexpr int kMusicBars = 8;
constexpr float kMenuMusicSeconds = kMusicBars * 4 * kMusicBeat;

Signal menuMusic(Synth& s) {
  constexpr float kBeat = kMusicBeat;
  constexpr int kBars = kMusicBars;
  constexpr float kBar = 4 * kBeat;
  const float length = kMenuMusicSeconds;
  struct Chord {
    int root;  // bass note (MIDI)
    std::array<int, 3> notes;
  };
  static constexpr std::array<Chord, kBars> kChords = {{
      {45, {57, 60, 64}},  // Am
      {41, {57, 60, 65}},  // F
      {48, {55, 60, 64}},  // C
      {43, {55, 59, 62}},  // G
      {45, {57, 60, 64}},  // Am
      {41, {57, 60, 65}},  // F
      {43, {55, 59, 62}},  // G
      {40, {56, 59, 64}},  // E
  }};

  Signal dry = s.silence(length);   // drums and bass
  Signal room = s.silence(length);  // pads, arpeggio and snare, which get the reverb

  // Drum voices, made once and placed many times.
  Signal kick = s.tone(Wave::Sine, 0.45f, 150.0f, 42.0f);
  s.decay(kick, 0.13f, 0.001f);
  {
    Signal beater = s.noise(0.02f);
    s.highPass(beater, 3000.0f);
    s.decay(beater, 0.002f, 0.0002f);
    s.mix(kick, normalized(std::move(beater)), 0.25f);
  }
  Signal snare = s.tone(Wave::Triangle, 0.25f, 210.0f, 170.0f);
  s.decay(snare, 0.04f, 0.001f);
  {
    Signal rattle = s.noise(0.25f);
    s.bandPass(rattle, 2200.0f, 0.6f);
    s.decay(rattle, 0.07f, 0.001f);
    s.mix(snare, normalized(std::move(rattle)), 0.9f);
  }
  auto hat = [&](float time) {
    Signal h = s.noise(time * 6.0f);
    s.highPass(h, 7000.0f);
    s.highPass(h, 7000.0f);
    s.decay(h, time, 0.0005f);
    return normalized(std::move(h));
  };
  const Signal closedHat = hat(0.012f);
  const Signal openHat = hat(0.07f);

  for (int bar = 0; bar < kBars; ++bar) {
    const float t0 = static_cast<float>(bar) * kBar;
    const Chord& chord = kChords[static_cast<size_t>(bar)];

    // Drums: kick on 1 and 3 (with a push before 3 in odd bars), snare on 2 and 4, eighth hats.
    s.mixWrapped(dry, kick, 0.9f, t0);
    s.mixWrapped(dry, kick, 0.9f, t0 + 2 * kBeat);
    if (bar % 2 == 1) s.mixWrapped(dry, kick, 0.6f, t0 + 1.5f * kBeat);
    s.mixWrapped(room, snare, 0.5f, t0 + kBeat);
    s.mixWrapped(room, snare, 0.5f, t0 + 3 * kBeat);
    for (int e = 0; e < 8; ++e) {
      const bool open = e == 7 && bar % 4 == 3;
      s.mixWrapped(dry, open ? openHat : closedHat, e % 2 == 0 ? 0.16f : 0.1f, t0 + e * kBeat * 0.5f);
    }
    if (bar == kBars - 1)  // a short snare fill into the top of the loop
      for (int k = 0; k < 3; ++k) s.mixWrapped(room, snare, 0.25f + 0.1f * k, t0 + 3.25f * kBeat + k * 0.25f * kBeat);

    // Bass: plucked eighths on the root, with the octave and fifth for movement.
    static constexpr std::array<int, 8> kBassLine = {0, 0, 12, 0, 0, 0, 7, 12};
    for (int e = 0; e < 8; ++e) {
      const float f = Synth::noteFrequency(static_cast<float>(chord.root + kBassLine[static_cast<size_t>(e)]));
      Signal note = s.tone(Wave::Saw, 0.24f, f);
      s.mix(note, s.tone(Wave::Sine, 0.24f, f * 0.5f), 0.6f);
      s.lowPass(note, 1400.0f, 260.0f);
      s.adsr(note, 0.004f, 0.08f, 0.6f, 0.05f);
      s.mixWrapped(dry, note, 0.32f, t0 + e * kBeat * 0.5f);
    }

    // Pad: the chord on two slightly detuned saws per note, soft attack, ringing into the next bar.
    for (int n : chord.notes) {
      const float f = Synth::noteFrequency(static_cast<float>(n));
      Signal voice = s.tone(Wave::Saw, kBar + 0.5f, f * 0.997f);
      s.mix(voice, s.tone(Wave::Saw, kBar + 0.5f, f * 1.003f), 1.0f);
      s.lowPass(voice, 1600.0f);
      s.lowPass(voice, 2200.0f);
      s.adsr(voice, 0.3f, 0.4f, 0.75f, 0.5f);
      s.mixWrapped(room, voice, 0.06f, t0);
    }

    // Arpeggio in the second half: the chord an octave up, in eighths.
    if (bar >= 4) {
      static constexpr std::array<int, 8> kArp = {0, 1, 2, 1, 0, 1, 2, 1};
      for (int e = 0; e < 8; ++e) {
        const int n = chord.notes[static_cast<size_t>(kArp[static_cast<size_t>(e)])] + 12;
        const float f = Synth::noteFrequency(static_cast<float>(n));
        Signal note = s.tone(Wave::Triangle, 0.4f, f);
        s.mix(note, s.tone(Wave::Square, 0.4f, f), 0.15f);
        s.lowPass(note, 3500.0f);
        s.decay(note, 0.12f, 0.003f);
        s.mixWrapped(room, note, 0.16f, t0 + e * kBeat * 0.5f);
      }
    }
  }

  // Reverb over two passes; the second pass is the steady state of the loop.
  const size_t n = room.size();
  Signal twice = room;
  twice.insert(twice.end(), room.begin(), room.end());
  s.reverb(twice, 1.8f, 0.45f, 0.0f);
  Signal out(twice.begin() + static_cast<std::ptrdiff_t>(n), twice.end());
  for (size_t i = 0; i < n; ++i) out[i] += dry[i];
  Synth::distort(out, 1.1f);
  Synth::normalize(out, 0.85f);
  return out;
}

// ---- the bank

using Recipe = Signal (*)(Synth&);
struct Entry {
  const char* name;
  Recipe recipe;
  uint32_t seed;
  // The length its recipe makes, known without making it, so that a silent run can play silence
  // of the same length (a test holds each to its recipe).
  float seconds;
};
constexpr std::array<Entry, 12> kEntries = {{
    {"rifle", rifle, 11, 0.81f},
    {"sniper", sniper, 12, 1.71f},
    {"minigun", minigun, 13, 0.26f},
    {"reload", reload, 14, 1.4f},
    {"empty", empty, 15, 0.12f},
    {"explosion", explosion, 16, 3.22f},
    {"impact", impact, 17, 0.55f},
    {"flesh", flesh, 18, 0.3f},
    {"grenade", grenade, 19, 1.5f},
    {"click", click, 20, 0.06f},
    {"coin", coin, 21, 1.3f},
    {"menu-music", menuMusic, 22, kMenuMusicSeconds},
}};

std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>>& cache() {
  static std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> c;
  return c;
}

}  // namespace

std::shared_ptr<const AudioClip> SoundBank::get(std::string_view name) {
  auto& c = cache();
  if (auto it = c.find(name); it != c.end()) return it->second;
  for (const Entry& e : kEntries) {
    if (name != e.name) continue;
    Synth synth(kSampleRate, e.seed);
    std::shared_ptr<const AudioClip> clip = AudioClip::fromFloat(e.name, e.recipe(synth), kSampleRate);
    c.emplace(e.name, clip);
    return clip;
  }
  log::warning("SoundBank: no sound named '", name, "'");
  return nullptr;
}

std::shared_ptr<const AudioClip> SoundBank::forPlayback(const sl::AudioSystem& audio, std::string_view name) {
  if (audio.backendName() == "silent") {
    static std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> silent;
    if (auto it = silent.find(name); it != silent.end()) return it->second;
    for (const Entry& e : kEntries) {
      if (name != e.name) continue;
      const Synth synth(kSampleRate, e.seed);
      std::shared_ptr<const AudioClip> clip = AudioClip::silence(e.name, synth.samplesFor(e.seconds), kSampleRate);
      silent.emplace(e.name, clip);
      return clip;
    }
  }
  return get(name);
}

std::shared_ptr<const AudioClip> SoundBank::forPlayback(sl::Engine& engine, std::string_view name) {
  return forPlayback(sl::AudioSystem::of(engine), name);
}

const std::vector<std::string>& SoundBank::names() {
  static const std::vector<std::string> n = [] {
    std::vector<std::string> v;
    v.reserve(kEntries.size());
    for (const Entry& e : kEntries) v.emplace_back(e.name);
    return v;
  }();
  return n;
}

}  // namespace content
