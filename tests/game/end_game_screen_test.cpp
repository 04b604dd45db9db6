#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/loop/engine.h"
#include "engine/scene/game_object.h"
#include "engine/store/settings_store.h"
#include "game/core/game_manager.h"
#include "game/core/save_load.h"
#include "game/ui/end_game_controller.h"
#include "game/ui/in_game_ui_controller.h"
#include "tests/engine/temp_dir.h"
#include "tests/game/heard_sounds.h"

using namespace ember;
using namespace ember::game;

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kTolerance = 1e-6;
constexpr const char* kEarnedLine = "Set ui money data after earning here.";

/// What the screen looks like after one frame.
struct Frame {
  double time = 0.0;  ///< since EnableEndGameContent
  bool content = false;
  std::vector<bool> stars;
  std::string counter;
  bool particlesPlaying = false;
  size_t particles = 0;
  int moneyAdds = 0;  ///< AddMoney calls so far
};

/// A game scene with a GameManager (and its money label) and the end-of-level screen on the
/// overlay. The money particles still hold particles of an earlier burst, so a play without a
/// clear would show more than one burst.
class EndScreen {
 public:
  static constexpr int kBurst = 5;

  explicit EndScreen(int32_t storedMoney = 100) : store(SettingsStore::open(dir.path())) {
    SettingsStore::setCurrent(&store);
    PlayerData record;
    record.moneyAmount = storedMoney;
    store.set(SaveLoad::key, SaveLoad::convertJson(record));

    World& w = engine.world();
    w.beginBuild();
    manager = &w.createObject("Game").addComponent<GameManager>();
    GameObject& overlay = w.createObject("Overlay");
    auto& ui = overlay.addComponent<InGameUIController>();
    moneyLabel = &w.createObject("Money", &overlay.transform()).addComponent<Text>();
    ui.moneyAmount = moneyLabel;
    manager->gameUIController = &ui;

    screen = &overlay.addComponent<EndGameController>();
    GameObject& content = w.createObject("EndContent", &overlay.transform());
    content.setActive(false);
    screen->content = &content;
    for (int i = 0; i < 3; ++i) screen->stars.push_back(&w.createObject("Star", &content.transform()));
    counter = &w.createObject("Earned", &content.transform()).addComponent<Text>();
    counter->text = "previous";
    screen->earnedAmount = counter;
    particles = &w.createObject("MoneyBurst", &overlay.transform()).addComponent<ParticleSystem>();
    particles->playOnAwake = false;
    particles->looping = false;
    particles->duration = 5.0f;
    particles->emissionRate = 0.0f;
    particles->burstCount = kBurst;
    particles->startLifetime = {10.0f, 10.0f};
    auto& field = w.createObject("Wallet", &overlay.transform()).addComponent<ParticleForceField>();
    screen->moneyTargetField = &field;
    particles->forceFields = {&field};
    screen->moneyParticle = particles;
    w.endBuild();

    particles->play();
    engine.tick();
    particles->stop();
  }
  ~EndScreen() { SettingsStore::setCurrent(nullptr); }

  /// Opens the screen and records every frame until the money has been added, and
  /// `framesAfter` more; gives up after `maxFrames`.
  std::vector<Frame> show(int32_t starCount, int32_t money, int framesAfter = 30, int maxFrames = 3000) {
    debug_.clear();
    opened_ = Time::timeExact();
    screen->EnableEndGameContent(starCount, money);
    std::vector<Frame> frames;
    int after = -1;
    for (int i = 0; i < maxFrames && after < framesAfter; ++i) {
      engine.tick();
      frames.push_back(snapshot());
      if (frames.back().moneyAdds > 0) ++after;
    }
    return frames;
  }

  Frame snapshot() const {
    Frame f;
    f.time = Time::timeExact() - opened_;
    f.content = screen->content->activeSelf();
    for (const auto& star : screen->stars) f.stars.push_back(star->activeSelf());
    f.counter = counter->text;
    f.particlesPlaying = particles->isPlaying();
    f.particles = particles->particleCount();
    f.moneyAdds = debug_.count(kEarnedLine);
    return f;
  }
  int saves() const { return debug_.count("Player data saved."); }
  std::optional<std::string> stored() const { return SettingsStore::open(dir.path()).get(SaveLoad::key); }

  test::TempDir dir;
  SettingsStore store;
  Engine engine{EngineConfig{.fixedDeltaTime = true}};
  GameManager* manager = nullptr;
  Text* moneyLabel = nullptr;
  EndGameController* screen = nullptr;
  Text* counter = nullptr;
  ParticleSystem* particles = nullptr;

 private:
  ScopedCapture debug_{LogChannel::Debug};
  double opened_ = 0.0;
};

/// Index of the first frame for which `test` holds; frames.size() when none.
template <class F>
size_t firstFrame(const std::vector<Frame>& frames, F test) {
  for (size_t i = 0; i < frames.size(); ++i)
    if (test(frames[i])) return i;
  return frames.size();
}

/// The counter's texts, one per frame in which it changed.
std::vector<Frame> counterWrites(const std::vector<Frame>& frames) {
  std::vector<Frame> writes;
  std::string last = "previous";
  for (const Frame& f : frames)
    if (f.counter != last) {
      writes.push_back(f);
      last = f.counter;
    }
  return writes;
}

TEST(EndGameScreen, TwoStarsAndTwoHundredLightInTurnCountUpAndAddTheMoneyOnceAtTheEnd) {
  EndScreen s(100);
  for (const auto& star : s.screen->stars) star->setActive(true);  // the last result's stars

  s.screen->EnableEndGameContent(2, 200);
  // The stars go out and the screen opens at once, inside the caller's frame.
  EXPECT_TRUE(s.screen->content->activeSelf());
  for (const auto& star : s.screen->stars) EXPECT_FALSE(star->activeSelf());
  s.screen->stopAllRoutines();

  const std::vector<Frame> frames = s.show(2, 200);
  const size_t star1 = firstFrame(frames, [](const Frame& f) { return f.stars[0]; });
  const size_t star2 = firstFrame(frames, [](const Frame& f) { return f.stars[1]; });
  ASSERT_LT(star2, frames.size());
  EXPECT_NEAR(frames[star1].time, 0.3, kTolerance);
  EXPECT_NEAR(frames[star2].time, 0.5, kTolerance);
  EXPECT_EQ(firstFrame(frames, [](const Frame& f) { return f.stars[2]; }), frames.size());

  // One write per frame from 0.8 s on (0.3 + 2 x 0.2 + 0.1), each 2 to 6 more, the last one
  // cut to land on 200.
  const std::vector<Frame> writes = counterWrites(frames);
  ASSERT_FALSE(writes.empty());
  EXPECT_NEAR(writes.front().time, 0.8, kTolerance);
  int previous = 0;
  for (size_t i = 0; i < writes.size(); ++i) {
    SCOPED_TRACE(writes[i].counter);
    const int value = std::stoi(writes[i].counter);
    if (i + 1 < writes.size()) {
      EXPECT_GE(value - previous, 2);
    } else {
      EXPECT_GE(value - previous, 1);
    }
    EXPECT_LE(value - previous, 6);
    if (i > 0) {
      EXPECT_NEAR(writes[i].time - writes[i - 1].time, kFrame, kTolerance);
    }
    EXPECT_EQ(writes[i].moneyAdds, 0);
    previous = value;
  }
  EXPECT_EQ(writes.back().counter, "200");
  EXPECT_EQ(frames.back().counter, "200");

  // 0.2 s after the count-up's last frame the burst is cleared and played...
  const size_t burst = firstFrame(frames, [](const Frame& f) { return f.particlesPlaying; });
  ASSERT_LT(burst, frames.size());
  EXPECT_NEAR(frames[burst].time - writes.back().time, kFrame + 0.2, kTolerance);
  EXPECT_EQ(frames[burst].particles, static_cast<size_t>(EndScreen::kBurst));
  // ...and 0.1 s later the money is added, once.
  const size_t added = firstFrame(frames, [](const Frame& f) { return f.moneyAdds > 0; });
  ASSERT_LT(added, frames.size());
  EXPECT_NEAR(frames[added].time - frames[burst].time, 0.1, kTolerance);
  EXPECT_EQ(frames.back().moneyAdds, 1);
  EXPECT_EQ(s.manager->playerData.moneyAmount, 300);
  EXPECT_EQ(s.moneyLabel->text, "300");
  EXPECT_EQ(s.saves(), 1);
  EXPECT_TRUE(frames.back().content);
  EXPECT_EQ(frames.back().stars, (std::vector<bool>{true, true, false}));
}

struct CountUpCase {
  const char* name;
  int32_t money;
};

void PrintTo(const CountUpCase& c, std::ostream* os) { *os << c.name; }

class CountUp : public ::testing::TestWithParam<CountUpCase> {};

TEST_P(CountUp, EndsExactlyOnTheAmount) {
  const int32_t money = GetParam().money;
  EndScreen s(1000);
  const std::vector<Frame> frames = s.show(1, money);
  const std::vector<Frame> writes = counterWrites(frames);
  if (money == 0) {
    EXPECT_TRUE(writes.empty());
  } else if (money < 0) {
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].counter, std::to_string(money));
  } else {
    ASSERT_FALSE(writes.empty());
    EXPECT_EQ(writes.back().counter, std::to_string(money));
    // Every step but the last is 2 to 6, so it takes at least ceil(money / 6) frames.
    EXPECT_GE(writes.size(), static_cast<size_t>((money + 5) / 6));
    EXPECT_LE(writes.size(), static_cast<size_t>(money / 2 + 1));
  }
  EXPECT_EQ(frames.back().moneyAdds, 1);
  EXPECT_EQ(s.manager->playerData.moneyAmount, 1000 + money);
  EXPECT_EQ(s.stored(), SaveLoad::convertJson(s.manager->playerData));
}

INSTANTIATE_TEST_SUITE_P(EndGameScreen, CountUp,
                         ::testing::Values(CountUpCase{"one", 1}, CountUpCase{"two", 2}, CountUpCase{"seven", 7},
                                           CountUpCase{"odd", 1001}, CountUpCase{"round", 200},
                                           CountUpCase{"zero", 0}, CountUpCase{"minusOne", -1},
                                           CountUpCase{"minusFifty", -50}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EndGameScreen, ZeroMoneyLeavesTheCounterButStillBurstsAndSaves) {
  EndScreen s(40);
  const std::vector<Frame> frames = s.show(1, 0);
  for (const Frame& f : frames) EXPECT_EQ(f.counter, "previous");
  // 0.3 + 0.2 + 0.1, no count-up frame, then 0.2.
  const size_t burst = firstFrame(frames, [](const Frame& f) { return f.particlesPlaying; });
  ASSERT_LT(burst, frames.size());
  EXPECT_NEAR(frames[burst].time, 0.8, kTolerance);
  EXPECT_EQ(frames[burst].particles, static_cast<size_t>(EndScreen::kBurst));
  EXPECT_EQ(frames.back().moneyAdds, 1);
  EXPECT_EQ(s.saves(), 1);
  EXPECT_EQ(s.manager->playerData.moneyAmount, 40);
}

TEST(EndGameScreen, NegativeMoneyIsWrittenAtTheFirstStepAndTheCountUpEnds) {
  EndScreen s(10);
  const std::vector<Frame> frames = s.show(3, -50);
  const std::vector<Frame> writes = counterWrites(frames);
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0].counter, "-50");
  EXPECT_NEAR(writes[0].time, 1.0, kTolerance);  // 0.3 + 3 x 0.2 + 0.1
  const size_t burst = firstFrame(frames, [](const Frame& f) { return f.particlesPlaying; });
  ASSERT_LT(burst, frames.size());
  EXPECT_NEAR(frames[burst].time, 1.0 + kFrame + 0.2, kTolerance);
  EXPECT_EQ(s.manager->playerData.moneyAmount, -40);
  EXPECT_EQ(s.moneyLabel->text, "-40");
}

TEST(EndGameScreen, HidingTheScreenDuringTheCountUpStillAddsTheMoney) {
  EndScreen s(0);
  s.screen->EnableEndGameContent(3, 300);
  for (int i = 0; i < 200 && s.counter->text == "previous"; ++i) s.engine.tick();
  ASSERT_NE(s.counter->text, "previous");
  ASSERT_NE(s.counter->text, "300");

  s.screen->DisableEndGameContent();
  EXPECT_FALSE(s.screen->content->activeSelf());
  for (int i = 0; i < 400 && s.manager->playerData.moneyAmount == 0; ++i) {
    s.engine.tick();
    EXPECT_FALSE(s.screen->content->activeSelf());
  }
  EXPECT_EQ(s.counter->text, "300");
  EXPECT_EQ(s.manager->playerData.moneyAmount, 300);
  EXPECT_TRUE(s.particles->isPlaying());
  // The stars stay lit until the next result hides them.
  for (const auto& star : s.screen->stars) EXPECT_TRUE(star->activeSelf());
}

TEST(EndGameScreen, WithoutAGameManagerTheMoneyIsNotAddedAndOneLineSaysWhy) {
  Engine engine{EngineConfig{.fixedDeltaTime = true}};
  auto& screen = engine.world().createObject("Overlay").addComponent<EndGameController>();
  ScopedCapture errors(LogChannel::Error);
  screen.EnableEndGameContent(1, 12);
  for (int i = 0; i < 120; ++i) engine.tick();
  EXPECT_EQ(errors.lines(), std::vector<std::string>{"EndGameController: no GameManager in the scene, so the earned "
                                                     "money 12 is not added; put one GameManager in every game scene"});
}

// Each star rings as it lights, each a step higher; the count-up ticks a coin now and then
// rather than every frame, and always on the last step.
TEST(EndGameScreen, EachStarRingsHigherAndTheCountUpTicksUnhurried) {
  EndScreen s(100);
  ember::game::testing::HeardSounds heard(s.engine);
  const double opened = Time::timeExact();
  const std::vector<Frame> frames = s.show(3, 300);
  const auto stars = heard.of("star");
  ASSERT_EQ(stars.size(), 3u);
  for (size_t i = 0; i < stars.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(stars[i].time - opened, 0.3 + 0.2 * static_cast<double>(i), kFrame / 2);
    if (i > 0) {
      EXPECT_GT(stars[i].pitch, stars[i - 1].pitch);
    }
  }
  const auto coins = heard.of("coin");
  const size_t writes = counterWrites(frames).size();
  ASSERT_GT(writes, 40u) << "300 in steps of 2 to 6";
  EXPECT_GE(coins.size(), 5u);
  EXPECT_LE(coins.size(), writes / 3);
  for (size_t i = 1; i + 1 < coins.size(); ++i) EXPECT_GE(coins[i].time - coins[i - 1].time, 0.05);
  const size_t last = firstFrame(frames, [](const Frame& f) { return f.counter == "300"; });
  ASSERT_LT(last, frames.size());
  EXPECT_NEAR(coins.back().time - opened, frames[last].time, kTolerance) << "the last step rings";
}

struct ReasonCase {
  const char* name;
  int32_t stars;
  EndGameFeedback verdict;
  std::optional<CookStatus> served;
  CookStatus wanted;
  const char* title;
  const char* reason;
};

void PrintTo(const ReasonCase& c, std::ostream* os) { *os << c.name; }

class EndScreenWords : public ::testing::TestWithParam<ReasonCase> {};

// The title follows the stars; the reason says what was served beside what was ordered.
TEST_P(EndScreenWords, SayWhy) {
  const ReasonCase& c = GetParam();
  EXPECT_EQ(EndGameController::titleFor(c.stars), c.title);
  EXPECT_EQ(EndGameController::reasonFor(c.verdict, c.served, c.wanted), c.reason);
}

INSTANTIATE_TEST_SUITE_P(
    EndScreen, EndScreenWords,
    ::testing::Values(
        ReasonCase{"asOrdered", 3, EndGameFeedback::none, CookStatus::medium, CookStatus::medium, "Perfect!",
                   "Medium, just as ordered"},
        ReasonCase{"overdone", 1, EndGameFeedback::wrongCookedMainFood, CookStatus::wellDone, CookStatus::medium,
                   "Not this time", "Well done \u2014 ordered Medium"},
        ReasonCase{"raw", 1, EndGameFeedback::notCookedMainFood, CookStatus::notCooked, CookStatus::rare,
                   "Not this time", "Raw \u2014 ordered Rare"},
        ReasonCase{"nothingMain", 1, EndGameFeedback::noMainFood, std::nullopt, CookStatus::wellDone,
                   "Not this time", "No main food on the plate"},
        ReasonCase{"sideMissing", 2, EndGameFeedback::missingSideFood, CookStatus::rare, CookStatus::rare,
                   "Nearly there", "Right doneness, but something is missing"},
        ReasonCase{"otherSides", 2, EndGameFeedback::wrongCookedFood, CookStatus::rare, CookStatus::rare,
                   "Nearly there", "Right doneness, but not the sides ordered"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
