#include "game/audio/game_sounds.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/audio.h"
#include "engine/audio/synth.h"

namespace ember::game {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
/// The tune sits well under the sounds of the game.
constexpr float kMusicGain = 0.2f;

/// A burst of noise `seconds` long that dies away at once: one crackle of fat or grit.
void addCrackle(std::vector<float>& buffer, Synth::Rng& rng, float atSeconds, float gain, float seconds) {
  std::vector<float> burst = Synth::noise(rng, seconds);
  Synth::shape(burst, [seconds](float t) { return std::exp(-t / (seconds * 0.3f)); });
  Synth::mixInto(buffer, burst, atSeconds, gain);
}

/// Fat in a hot pan: a hiss that breathes, many small crackles and a few louder pops.
Sound sizzle() {
  constexpr float kMade = 2.25f, kCrossfade = 0.25f;
  Synth::Rng rng(0x5122);
  std::vector<float> hiss = Synth::noise(rng, kMade);
  Synth::highPass(hiss, 2500.0f);
  Synth::lowPass(hiss, 9000.0f);
  Synth::shape(hiss, [](float t) { return 0.6f + 0.15f * std::sin(2 * kPi * 1.3f * t) + 0.1f * std::sin(2 * kPi * 3.1f * t + 1.0f); });
  std::vector<float> crackle = Synth::silence(kMade);
  for (int i = 0; i < 200; ++i) addCrackle(crackle, rng, rng.unit() * kMade, 0.2f + 0.5f * rng.unit(), 0.001f + 0.002f * rng.unit());
  for (int i = 0; i < 10; ++i) addCrackle(crackle, rng, rng.unit() * kMade, 1.0f + rng.unit(), 0.004f + 0.004f * rng.unit());
  Synth::highPass(crackle, 1200.0f);
  Synth::normalize(hiss, 0.3f);
  Synth::normalize(crackle, 0.7f);
  Synth::mixInto(hiss, crackle, 0.0f, 1.0f);
  std::vector<float> loop = Synth::seamlessLoop(std::move(hiss), kCrossfade);
  Synth::normalize(loop, 0.6f);
  return Sound(std::move(loop));
}

/// A lump of coal landing: a hard clack with a ring, and a smaller bounce.
Sound coalDrop() {
  Synth::Rng rng(0xC0A1);
  std::vector<float> hit = Synth::noise(rng, 0.05f);
  Synth::shape(hit, [](float t) { return std::exp(-t / 0.008f); });
  Synth::bandPass(hit, 2400.0f, 1600.0f, 2.5f);
  Synth::normalize(hit, 1.0f);
  std::vector<float> out = Synth::silence(0.2f);
  Synth::mixInto(out, hit, 0.0f, 1.0f);
  Synth::mixInto(out, hit, 0.06f, 0.35f);
  Synth::addTone(out, 0.0f, 930.0f, 0.35f, 0.025f);
  Synth::addTone(out, 0.0f, 1710.0f, 0.2f, 0.015f);
  Synth::addTone(out, 0.06f, 930.0f, 0.12f, 0.02f);
  Synth::normalize(out, 0.8f);
  Synth::fadeEdges(out, 0.0005f, 0.02f);
  return Sound(std::move(out));
}

/// Head on the striker: a grainy scratch, then the soft whoomp of the flame catching.
Sound matchStrike() {
  Synth::Rng rng(0x3A7C);
  std::vector<float> scratch = Synth::noise(rng, 0.22f);
  Synth::highPass(scratch, 3000.0f);
  std::vector<float> grains(64);
  for (float& g : grains) g = 0.3f + 0.7f * rng.unit();
  Synth::shape(scratch, [&grains](float t) {
    const float grain = grains[static_cast<size_t>(t / 0.006f) % grains.size()];
    const float rise = std::min(1.0f, t / 0.17f);
    const float cut = std::clamp((0.22f - t) / 0.03f, 0.0f, 1.0f);
    return grain * rise * cut;
  });
  Synth::normalize(scratch, 0.7f);
  std::vector<float> whoomp = Synth::noise(rng, 0.7f);
  Synth::lowPass(whoomp, 450.0f);
  Synth::lowPass(whoomp, 450.0f);
  Synth::shape(whoomp, [](float t) { return std::min(1.0f, t / 0.05f) * std::exp(-t / 0.2f); });
  Synth::normalize(whoomp, 0.8f);
  Synth::addTone(whoomp, 0.0f, 80.0f, 0.25f, 0.18f);
  std::vector<float> out = Synth::silence(0.9f);
  Synth::mixInto(out, scratch, 0.0f, 1.0f);
  Synth::mixInto(out, whoomp, 0.17f, 1.0f);
  Synth::normalize(out, 0.85f);
  Synth::fadeEdges(out, 0.003f, 0.1f);
  return Sound(std::move(out));
}

/// A push of air from the fan: band-passed noise that swells and dies, its band rising.
Sound fanWhoosh() {
  constexpr float kLength = 0.75f;
  Synth::Rng rng(0xFA4);
  std::vector<float> air = Synth::noise(rng, kLength);
  Synth::bandPass(air, 350.0f, 1400.0f, 1.2f);
  Synth::bandPass(air, 350.0f, 1400.0f, 1.2f);
  Synth::shape(air, [](float t) {
    const float s = std::sin(kPi * t / kLength);
    return s * s * std::sqrt(s);
  });
  Synth::normalize(air, 0.7f);
  Synth::fadeEdges(air, 0.005f, 0.02f);
  return Sound(std::move(air));
}

/// A bright, short tick of money: two bell-like partials together.
Sound coin() {
  std::vector<float> out = Synth::silence(0.16f);
  Synth::addTone(out, 0.0f, 2093.0f, 0.6f, 0.04f);
  Synth::addTone(out, 0.0f, 3136.0f, 0.4f, 0.025f);
  Synth::normalize(out, 0.7f);
  Synth::fadeEdges(out, 0.0f, 0.02f);
  return Sound(std::move(out));
}

/// A chime note with a few softer partials above it.
void addChime(std::vector<float>& buffer, float atSeconds, float hz) {
  Synth::addTone(buffer, atSeconds, hz, 0.5f, 0.25f);
  Synth::addTone(buffer, atSeconds, hz * 2.0f, 0.2f, 0.12f);
  Synth::addTone(buffer, atSeconds, hz * 3.0f, 0.1f, 0.07f);
}

/// A rising fifth on a chime: a pleased customer.
Sound happy() {
  std::vector<float> out = Synth::silence(0.65f);
  addChime(out, 0.0f, 1046.5f);
  addChime(out, 0.12f, 1568.0f);
  Synth::normalize(out, 0.7f);
  Synth::fadeEdges(out, 0.0f, 0.06f);
  return Sound(std::move(out));
}

/// A falling major third on a soft, slightly wavering tone: a let-down customer.
Sound sad() {
  std::vector<float> out = Synth::silence(0.8f);
  for (const auto& [at, hz] : {std::pair{0.0f, 392.0f}, std::pair{0.3f, 311.1f}}) {
    Synth::addTone(out, at, hz, 0.5f, 0.22f);
    Synth::addTone(out, at, hz * 3.0f, 0.08f, 0.1f);
  }
  Synth::shape(out, [](float t) { return 1.0f - 0.15f * (0.5f + 0.5f * std::sin(2 * kPi * 6.0f * t)); });
  Synth::normalize(out, 0.6f);
  Synth::fadeEdges(out, 0.005f, 0.08f);
  return Sound(std::move(out));
}

/// A soft UI click: a short wooden tock rather than a sharp tick.
Sound tap() {
  Synth::Rng rng(0x7A9);
  std::vector<float> out = Synth::silence(0.04f);
  Synth::addTone(out, 0.0f, 1500.0f, 0.5f, 0.006f);
  Synth::addTone(out, 0.0f, 620.0f, 0.3f, 0.008f);
  addCrackle(out, rng, 0.0f, 0.15f, 0.002f);
  Synth::normalize(out, 0.5f);
  Synth::fadeEdges(out, 0.0005f, 0.004f);
  return Sound(std::move(out));
}

/// Burning wood: a low, breathing rumble, a bed of small crackles and now and then a snap.
Sound fireCrackle() {
  constexpr float kMade = 3.25f, kCrossfade = 0.25f;
  Synth::Rng rng(0xF12E);
  std::vector<float> rumble = Synth::noise(rng, kMade);
  Synth::lowPass(rumble, 220.0f);
  Synth::lowPass(rumble, 220.0f);
  Synth::shape(rumble, [](float t) { return 0.7f + 0.2f * std::sin(2 * kPi * 0.6f * t) + 0.1f * std::sin(2 * kPi * 1.7f * t); });
  std::vector<float> crackle = Synth::silence(kMade);
  for (int i = 0; i < 90; ++i) addCrackle(crackle, rng, rng.unit() * kMade, 0.15f + 0.35f * rng.unit(), 0.0015f + 0.003f * rng.unit());
  for (int i = 0; i < 7; ++i) addCrackle(crackle, rng, rng.unit() * kMade, 0.8f + 0.4f * rng.unit(), 0.006f + 0.006f * rng.unit());
  Synth::bandPass(crackle, 1800.0f, 1800.0f, 0.8f);
  Synth::normalize(rumble, 0.35f);
  Synth::normalize(crackle, 0.65f);
  Synth::mixInto(rumble, crackle, 0.0f, 1.0f);
  std::vector<float> loop = Synth::seamlessLoop(std::move(rumble), kCrossfade);
  Synth::normalize(loop, 0.6f);
  return Sound(std::move(loop));
}

/// Wood struck by something: a body tone, a hollow partial above it and a dull click of noise.
struct Knock {
  uint64_t seed;
  float seconds;
  float bodyHz, bodyGain, bodyDecay;
  float partialHz, partialGain, partialDecay;
  float clickSeconds, clickDecay, clickCutoff, clickPeak;
  float peak;
};

Sound knock(const Knock& k) {
  Synth::Rng rng(k.seed);
  std::vector<float> out = Synth::silence(k.seconds);
  Synth::addTone(out, 0.0f, k.bodyHz, k.bodyGain, k.bodyDecay);
  Synth::addTone(out, 0.0f, k.partialHz, k.partialGain, k.partialDecay);
  std::vector<float> click = Synth::noise(rng, k.clickSeconds);
  Synth::shape(click, [decay = k.clickDecay](float t) { return std::exp(-t / decay); });
  Synth::lowPass(click, k.clickCutoff);
  Synth::normalize(click, k.clickPeak);
  Synth::mixInto(out, click, 0.0f, 1.0f);
  Synth::normalize(out, k.peak);
  Synth::fadeEdges(out, 0.0005f, 0.03f);
  return Sound(std::move(out));
}

/// A stick of firewood knocking on wood: two hollow partials and a dull click.
Sound stick() {
  return knock({.seed = 0x571C, .seconds = 0.18f, .bodyHz = 380.0f, .bodyGain = 0.6f, .bodyDecay = 0.035f,
                .partialHz = 1040.0f, .partialGain = 0.25f, .partialDecay = 0.015f, .clickSeconds = 0.02f,
                .clickDecay = 0.003f, .clickCutoff = 2000.0f, .clickPeak = 0.5f, .peak = 0.7f});
}

/// A fridge box sliding on its rails: a soft rush of air that swells and settles with a bump.
Sound boxSlide() {
  constexpr float kLength = 0.32f;
  Synth::Rng rng(0xB055);
  std::vector<float> rush = Synth::noise(rng, kLength);
  Synth::bandPass(rush, 500.0f, 900.0f, 1.5f);
  Synth::shape(rush, [](float t) { return std::sin(kPi * std::min(1.0f, t / kLength)); });
  Synth::normalize(rush, 0.45f);
  std::vector<float> out = Synth::silence(kLength + 0.12f);
  Synth::mixInto(out, rush, 0.0f, 1.0f);
  Synth::addTone(out, kLength - 0.04f, 140.0f, 0.35f, 0.03f);
  Synth::normalize(out, 0.6f);
  Synth::fadeEdges(out, 0.005f, 0.04f);
  return Sound(std::move(out));
}

/// A food set down on the wooden board: a soft, low thud.
Sound boardDrop() {
  return knock({.seed = 0xB0A2, .seconds = 0.16f, .bodyHz = 170.0f, .bodyGain = 0.7f, .bodyDecay = 0.04f,
                .partialHz = 480.0f, .partialGain = 0.2f, .partialDecay = 0.015f, .clickSeconds = 0.03f,
                .clickDecay = 0.005f, .clickCutoff = 1200.0f, .clickPeak = 0.4f, .peak = 0.65f});
}

/// A food laid on the hot grid: a quick sear that hisses up and settles.
Sound grillDrop() {
  constexpr float kLength = 0.45f;
  Synth::Rng rng(0x6A1D);
  std::vector<float> hiss = Synth::noise(rng, kLength);
  Synth::highPass(hiss, 2500.0f);
  Synth::lowPass(hiss, 8000.0f);
  Synth::shape(hiss, [](float t) { return std::min(1.0f, t / 0.015f) * std::exp(-t / 0.12f); });
  Synth::normalize(hiss, 0.55f);
  std::vector<float> out = Synth::silence(kLength);
  Synth::mixInto(out, hiss, 0.0f, 1.0f);
  Synth::addTone(out, 0.0f, 210.0f, 0.3f, 0.03f);
  Synth::normalize(out, 0.6f);
  Synth::fadeEdges(out, 0.001f, 0.05f);
  return Sound(std::move(out));
}

/// A food served onto the plate: a small ceramic clink over a soft knock.
Sound plateDrop() {
  std::vector<float> out = Synth::silence(0.35f);
  Synth::addTone(out, 0.0f, 1870.0f, 0.35f, 0.07f);
  Synth::addTone(out, 0.0f, 3120.0f, 0.18f, 0.045f);
  Synth::addTone(out, 0.0f, 4710.0f, 0.08f, 0.025f);
  Synth::addTone(out, 0.0f, 220.0f, 0.4f, 0.025f);
  Synth::normalize(out, 0.6f);
  Synth::fadeEdges(out, 0.0005f, 0.05f);
  return Sound(std::move(out));
}

/// A latch opening, then a quick rising major chord: a box is the player's now.
Sound unlock() {
  Synth::Rng rng(0x0B0C);
  std::vector<float> out = Synth::silence(0.75f);
  addCrackle(out, rng, 0.0f, 0.4f, 0.004f);
  Synth::addTone(out, 0.0f, 900.0f, 0.25f, 0.01f);
  constexpr float kNotes[] = {783.99f, 987.77f, 1174.66f, 1567.98f};
  for (int i = 0; i < 4; ++i) addChime(out, 0.06f + 0.07f * static_cast<float>(i), kNotes[i]);
  Synth::normalize(out, 0.6f);
  Synth::fadeEdges(out, 0.0005f, 0.08f);
  return Sound(std::move(out));
}

/// One star lighting: a bright chime with a soft sparkle above it. Played higher for each star.
Sound star() {
  std::vector<float> out = Synth::silence(0.6f);
  addChime(out, 0.0f, 1318.5f);
  Synth::addTone(out, 0.03f, 3951.0f, 0.08f, 0.05f);
  Synth::addTone(out, 0.06f, 5274.0f, 0.05f, 0.04f);
  Synth::normalize(out, 0.55f);
  Synth::fadeEdges(out, 0.0f, 0.06f);
  return Sound(std::move(out));
}

/// A plucked note: a soft fundamental with a quickly fading brighter partial.
void addPluck(std::vector<float>& buffer, float at, float hz, float gain, float hold) {
  Synth::addNote(buffer, at, hz, gain, hold, 0.35f);
  Synth::addNote(buffer, at, hz * 2.0f, gain * 0.18f, hold * 0.5f, 0.12f);
}

/// Frequency of a note `semitones` away from the A below middle C.
float noteHz(int semitones) { return 220.0f * std::pow(2.0f, static_cast<float>(semitones) / 12.0f); }

/// The kitchen's tune: eight unhurried bars in F major over I-vi-IV-V, a plucked arpeggio, a
/// soft bass and a few bell notes. Quiet, and it loops on the beat with its ringing tail wrapped.
Sound music() {
  constexpr float kBeat = 60.0f / 88.0f;
  constexpr int kBars = 8;
  constexpr float kLoop = kBars * 4 * kBeat;
  // Each chord as semitones from A3: root, third, fifth.
  constexpr int kChords[kBars][3] = {{-4, 0, 3}, {-7, -4, 0}, {1, 5, 8}, {3, 7, 10},
                                     {-4, 0, 3}, {0, 3, 7}, {1, 5, 8}, {3, 7, 10}};
  // Bell notes per bar (beat, semitones from A3); -99: none.
  constexpr int kBells[kBars][2][2] = {{{0, 12}, {2, 15}}, {{0, 12}, {3, 8}},  {{0, 13}, {2, 17}}, {{0, 15}, {2, 10}},
                                       {{0, 8}, {2, 12}},  {{0, 15}, {3, 19}}, {{0, 17}, {2, 13}}, {{0, 15}, {-99, 0}}};
  constexpr int kArpeggio[8] = {0, 1, 2, 1, 0, 1, 2, 1};
  std::vector<float> out = Synth::silence(kLoop + 2.0f);
  for (int bar = 0; bar < kBars; ++bar) {
    const float at = static_cast<float>(bar) * 4 * kBeat;
    const int* chord = kChords[bar];
    Synth::addNote(out, at, noteHz(chord[0] - 12), 0.5f, 2.0f * kBeat, 1.2f);
    Synth::addNote(out, at, noteHz(chord[0]), 0.12f, 2.0f * kBeat, 0.8f);
    Synth::addNote(out, at + 2 * kBeat, noteHz(chord[0] - 5), 0.4f, 1.8f * kBeat, 1.0f);
    for (int step = 0; step < 8; ++step) {
      const int tone = chord[kArpeggio[step]] + (step >= 4 && kArpeggio[step] == 2 ? 12 : 0);
      addPluck(out, at + static_cast<float>(step) * kBeat / 2, noteHz(tone + 12), step % 2 == 0 ? 0.22f : 0.16f,
               0.9f * kBeat);
    }
    for (const auto& [beat, tone] : kBells[bar]) {
      if (beat < 0) continue;
      const float bellAt = at + static_cast<float>(beat) * kBeat;
      Synth::addNote(out, bellAt, noteHz(tone + 12), 0.2f, 1.6f * kBeat, 0.6f);
      Synth::addNote(out, bellAt, noteHz(tone + 12) * 2.76f, 0.04f, 0.4f * kBeat, 0.15f);
    }
  }
  Synth::lowPass(out, 3500.0f);
  Synth::wrapTail(out, kLoop);
  Synth::normalize(out, 0.6f);
  return Sound(std::move(out));
}

struct Generator {
  const char* name;
  Sound (*make)();
};

constexpr Generator kGenerators[] = {
    {"sizzle", sizzle},       {"coalDrop", coalDrop},   {"matchStrike", matchStrike}, {"fanWhoosh", fanWhoosh},
    {"coin", coin},           {"happy", happy},         {"sad", sad},                 {"tap", tap},
    {"fireCrackle", fireCrackle}, {"stick", stick},     {"boxSlide", boxSlide},       {"boardDrop", boardDrop},
    {"grillDrop", grillDrop}, {"plateDrop", plateDrop}, {"unlock", unlock},           {"star", star},
    {"music", music},
};

}  // namespace

const std::vector<std::string>& GameSounds::names() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const Generator& g : kGenerators) out.emplace_back(g.name);
    return out;
  }();
  return names;
}

Sound GameSounds::make(std::string_view name) {
  for (const Generator& g : kGenerators)
    if (name == g.name) return g.make();
  return Sound();
}

void GameSounds::addTo(SoundBank& bank) {
  for (const Generator& g : kGenerators) bank.add(g.name, std::function<Sound()>(g.make));
}

std::string_view GameSounds::dropOnto(PlacementSurface surface) {
  switch (surface) {
    case PlacementSurface::grill: return "grillDrop";
    case PlacementSurface::plate: return "plateDrop";
    case PlacementSurface::none:
    case PlacementSurface::wood:
    case PlacementSurface::fridgeBox: break;
  }
  return "boardDrop";
}

void GameSounds::startMusic() { Audio::playMusic("music", kMusicGain); }

}  // namespace ember::game
