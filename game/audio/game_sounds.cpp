#include "game/audio/game_sounds.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/synth.h"

namespace ember::game {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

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

/// A dry UI click.
Sound tap() {
  Synth::Rng rng(0x7A9);
  std::vector<float> out = Synth::silence(0.03f);
  Synth::addTone(out, 0.0f, 2600.0f, 0.5f, 0.004f);
  addCrackle(out, rng, 0.0f, 0.3f, 0.002f);
  Synth::normalize(out, 0.5f);
  Synth::fadeEdges(out, 0.0005f, 0.004f);
  return Sound(std::move(out));
}

struct Generator {
  const char* name;
  Sound (*make)();
};

constexpr Generator kGenerators[] = {
    {"sizzle", sizzle}, {"coalDrop", coalDrop}, {"matchStrike", matchStrike}, {"fanWhoosh", fanWhoosh},
    {"coin", coin},     {"happy", happy},       {"sad", sad},                 {"tap", tap},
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

}  // namespace ember::game
