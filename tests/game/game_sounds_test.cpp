#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "../engine/temp_dir.h"
#include "engine/audio/audio.h"
#include "engine/data/data.h"
#include "engine/loop/engine.h"
#include "engine/ui/button.h"
#include "game/register.h"
#include "game/audio/game_sounds.h"

using namespace ember;
using ember::game::GameSounds;

namespace {

float peakOf(const std::vector<float>& s, size_t from, size_t to) {
  float p = 0.0f;
  for (size_t i = from; i < to; ++i) p = std::max(p, std::fabs(s[i]));
  return p;
}

float rmsOf(const std::vector<float>& s, size_t from, size_t to) {
  double sum = 0.0;
  for (size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
  return static_cast<float>(std::sqrt(sum / static_cast<double>(to - from)));
}

/// What a shell command printed on stdout and stderr.
std::string run(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen((command + " 2>&1").c_str(), "r")) {
    char buffer[512];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

/// The number after `label` in sox's report, or NaN.
double soxValue(const std::string& report, const std::string& label) {
  std::smatch m;
  if (!std::regex_search(report, m, std::regex(label + R"(\s*:\s*(-?[0-9.]+))"))) return std::nan("");
  return std::stod(m[1]);
}

}  // namespace

TEST(GameSounds, EveryClipIsInTheBankAudibleBoundedAndOfASensibleLength) {
  struct Expect {
    const char* name;
    float minSeconds, maxSeconds;
    bool loops = false;
  };
  // Short and soft: no one-shot rings on past a second.
  const std::vector<Expect> expected = {
      {"sizzle", 1.5f, 3.0f, true}, {"coalDrop", 0.05f, 0.4f},   {"matchStrike", 0.4f, 1.5f},
      {"fanWhoosh", 0.3f, 1.2f},    {"coin", 0.05f, 0.3f},       {"happy", 0.3f, 1.0f},
      {"sad", 0.4f, 1.2f},          {"tap", 0.01f, 0.08f},       {"fireCrackle", 1.5f, 4.0f, true},
      {"stick", 0.05f, 0.3f},       {"boxSlide", 0.2f, 0.6f},    {"boardDrop", 0.05f, 0.3f},
      {"grillDrop", 0.2f, 0.6f},    {"plateDrop", 0.1f, 0.5f},   {"unlock", 0.3f, 1.0f},
      {"star", 0.2f, 0.8f},         {"music", 15.0f, 40.0f, true},
  };
  ASSERT_EQ(GameSounds::names().size(), expected.size());
  SoundBank bank;
  GameSounds::addTo(bank);
  for (const Expect& e : expected) {
    SCOPED_TRACE(e.name);
    auto sound = bank.find(e.name);
    ASSERT_NE(sound, nullptr);
    const std::vector<float>& s = sound->samples();
    EXPECT_GE(sound->seconds(), e.minSeconds);
    EXPECT_LE(sound->seconds(), e.maxSeconds);
    EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](float v) { return std::isfinite(v) && v >= -1.0f && v <= 1.0f; }));
    EXPECT_GT(peakOf(s, 0, s.size()), 0.3f);
    EXPECT_GT(rmsOf(s, 0, s.size()), 0.02f);
    EXPECT_EQ(GameSounds::make(e.name).samples(), s);  // seeded: the same clip every time
    if (!e.loops) {
      // One-shots start and end at rest, so they neither click in nor click out.
      EXPECT_LT(std::fabs(s.front()), 0.05f);
      EXPECT_LT(std::fabs(s.back()), 0.01f);
    }
  }
  EXPECT_TRUE(GameSounds::make("trumpet").empty());
}

TEST(GameSounds, TheLoopsRepeatWithoutASeam) {
  for (const char* name : {"sizzle", "fireCrackle", "music"}) {
    SCOPED_TRACE(name);
    const bool tune = std::string(name) == "music";
    const std::vector<float> s = GameSounds::make(name).samples();
    std::vector<float> steps;
    for (size_t i = 1; i < s.size(); ++i) steps.push_back(std::fabs(s[i] - s[i - 1]));
    std::sort(steps.begin(), steps.end());
    const float typicalStep = steps[steps.size() * 9 / 10];
    EXPECT_LE(std::fabs(s.front() - s.back()), typicalStep);
    // No jump in loudness either: the last and first 50 ms are alike. (A tune's bar starts
    // on a note, so only the noise beds are held to this.)
    if (tune) continue;
    const size_t window = 2205;
    const float head = rmsOf(s, 0, window), tail = rmsOf(s, s.size() - window, s.size());
    EXPECT_LT(std::max(head, tail) / std::min(head, tail), 1.6f);
  }
}

// The tune is a bed under the game: at the gain it is started with, it stays well below the
// sounds of the actions while they sound.
TEST(GameSounds, TheMusicIsQuietUnderTheActions) {
  Engine engine({.fixedDeltaTime = true});
  auto& audio = engine.addModule(std::make_unique<AudioModule>(AudioOutput::Null));
  GameSounds::addTo(audio.bank());
  float musicGain = 0.0f;
  audio.setRequestListener([&](std::string_view name, const AudioCommand& c) {
    if (name == "music" && c.kind == AudioCommand::Kind::PlayMusic) musicGain = c.gain;
  });
  GameSounds::startMusic();
  audio.setRequestListener(nullptr);
  ASSERT_GT(musicGain, 0.0f) << "startMusic asks for the tune as music";
  const std::vector<float>& tune = audio.bank().find("music")->samples();
  const float musicRms = musicGain * rmsOf(tune, 0, tune.size());
  for (const char* action : {"tap", "stick", "boxSlide", "boardDrop", "plateDrop", "unlock", "star"}) {
    SCOPED_TRACE(action);
    const std::vector<float>& s = audio.bank().find(action)->samples();
    float loudest = 0.0f;
    constexpr size_t kWindow = 441;  // 10 ms
    for (size_t at = 0; at + kWindow <= s.size(); at += kWindow) loudest = std::max(loudest, rmsOf(s, at, at + kWindow));
    EXPECT_LT(musicRms * 3.0f, loudest);
  }
}

// Every control of the shipped scenes, the pause panel's among them, clicks with a sound the
// game makes.
TEST(GameSounds, EveryShippedButtonClicksWithAGameSound) {
  ember::game::registerGameTypes();
  const std::vector<std::string>& names = GameSounds::names();
  int buttons = 0;
  for (const auto& entry : std::filesystem::directory_iterator(EMBER_SOURCE_DIR "/assets/scenes")) {
    const std::string scene = "scenes/" + entry.path().filename().string();
    SCOPED_TRACE(scene);
    Engine engine({.fixedDeltaTime = true});
    Assets assets(EMBER_SOURCE_DIR "/assets");
    SceneLoader loader(assets);
    Faults faults;
    ASSERT_TRUE(loader.loadFile(engine.world(), scene, faults));
    for (Component* c : engine.world().components())
      if (auto* button = dynamic_cast<Button*>(c)) {
        ++buttons;
        SCOPED_TRACE(button->gameObject().path());
        EXPECT_NE(std::find(names.begin(), names.end(), button->clickSound), names.end()) << button->clickSound;
      }
  }
  EXPECT_GE(buttons, 3 * 9) << "three kitchens, each with its controls and the pause panel's";
}

TEST(GameSounds, AClipWrittenAsWavReadsBackAsMade) {
  test::TempDir dir;
  const Sound sound = GameSounds::make("matchStrike");
  const auto file = dir.path() / "matchStrike.wav";
  ASSERT_TRUE(writeWav(file, sound));
  const std::string bytes = test::readBytes(file);
  ASSERT_EQ(bytes.size(), 44u + 2u * sound.samples().size());
  auto u32 = [&](size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]);
    return v;
  };
  EXPECT_EQ(bytes.substr(0, 4), "RIFF");
  EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(u32(24), 44100u);
  EXPECT_EQ(u32(40), 2u * sound.samples().size());
  const size_t loudest = static_cast<size_t>(
      std::max_element(sound.samples().begin(), sound.samples().end(),
                       [](float a, float b) { return std::fabs(a) < std::fabs(b); }) - sound.samples().begin());
  const int16_t stored = static_cast<int16_t>(static_cast<uint8_t>(bytes[44 + 2 * loudest]) |
                                              (static_cast<uint8_t>(bytes[45 + 2 * loudest]) << 8));
  EXPECT_NEAR(stored / 32767.0f, sound.samples()[loudest], 1.0f / 32767.0f);

  if (std::system("command -v sox >/dev/null 2>&1") != 0) GTEST_SKIP() << "sox is not installed; the header was checked";
  EXPECT_EQ(run("sox --i -r " + file.string()), "44100\n");
  EXPECT_EQ(run("sox --i -c " + file.string()), "1\n");
  EXPECT_EQ(run("sox --i -s " + file.string()), std::to_string(sound.samples().size()) + "\n");
  const std::string stat = run("sox " + file.string() + " -n stat");
  const auto& s = sound.samples();
  EXPECT_NEAR(soxValue(stat, "Length \\(seconds\\)"), sound.seconds(), 1e-4);
  EXPECT_NEAR(soxValue(stat, "Maximum amplitude") - soxValue(stat, "Minimum amplitude"),
              *std::max_element(s.begin(), s.end()) - *std::min_element(s.begin(), s.end()), 1e-3);
  EXPECT_NEAR(soxValue(stat, "RMS     amplitude"), rmsOf(s, 0, s.size()), 1e-3);
}
