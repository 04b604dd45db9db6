// The autoplay bot plays the shipped scenes from the start-up scene, through input only.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <future>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/flow/level_payout.h"
#include "tests/e2e/process.h"
#include "tests/e2e/run_ledger.h"

using ember::test::freshDir;
using ember::test::readLines;
using ember::test::runEmber;
using nlohmann::json;

namespace {

const std::vector<std::string> kDefaultBoxes = {"meatBox", "salmonBox", "pepperBox", "eggPlantBox"};

/// Checks every level's money against its verdict and every purchase against the fridge's
/// prices, then the stored record against the saves: the money after each level is what the
/// one before left, plus the level's money, less what the fridge took.
void expectLedgerAddsUp(const ember::test::RunLedger& run, const ember::test::SceneEconomy& economy,
                        const json& stored, int startMoney = 0) {
  using ember::test::Save;
  EXPECT_EQ(run.faults, std::vector<std::string>{});
  std::vector<int> unlockSpends;
  int money = startMoney;
  for (size_t i = 0; i < run.levels.size(); ++i) {
    const auto& level = run.levels[i];
    SCOPED_TRACE("level " + std::to_string(level.levelIndex) + ": " + level.verdict);
    const int levelMoney =
        ember::game::levelPayout(economy.reward(level.levelIndex), ember::test::starsOf(level.verdict));
    EXPECT_EQ(level.earned, levelMoney);
    int spent = 0, before = money;
    for (size_t k = 0; k < level.saves.size(); ++k) {
      const Save& s = level.saves[k];
      if (s.kind == Save::spending) {
        const int amount = before - s.money;
        spent += amount;
        const bool unlocking = k + 1 < level.saves.size() && level.saves[k + 1].kind == Save::unlock;
        if (unlocking) unlockSpends.push_back(amount);
        bool priced = false;
        for (const auto& [id, costs] : economy.boxes)
          priced = priced || amount == (unlocking ? costs.unlockCost : costs.refillCost);
        EXPECT_TRUE(priced) << amount << " is no box's " << (unlocking ? "unlock" : "refill") << " cost";
      }
      before = s.money;
    }
    EXPECT_EQ(level.moneyAfter, money + levelMoney - spent);
    money = level.moneyAfter;
  }
  EXPECT_EQ(stored["moneyAmount"], money);
  const std::vector<std::string> boxes = stored["unlockedFridgeBoxes"];
  ASSERT_GE(boxes.size(), kDefaultBoxes.size());
  EXPECT_EQ(std::vector<std::string>(boxes.begin(), boxes.begin() + 4), kDefaultBoxes);
  std::vector<int> unlockCosts;
  for (size_t i = kDefaultBoxes.size(); i < boxes.size(); ++i) unlockCosts.push_back(economy.boxes.at(boxes[i]).unlockCost);
  EXPECT_EQ(unlockCosts, unlockSpends);
}

/// The level indices (of the run's levels) in which state `value` was entered.
std::vector<int> levelsEntering(const ember::test::RunLedger& run, int value) {
  std::vector<int> out;
  for (const auto& level : run.levels)
    if (std::count(level.states.begin(), level.states.end(), value) > 0) out.push_back(level.levelIndex);
  return out;
}

}  // namespace

TEST(AutoplayBot, PerfectBotPlaysSevenLevelsRenewingTheFireEveryThirdAndEarnsEachReward) {
  const ember::test::SceneEconomy economy = ember::test::firstSceneEconomy();
  if (economy.rewards.empty()) GTEST_SKIP() << "no game scene in assets/scenes yet";
  const auto dir = freshDir("bot-perfect");
  const auto r = runEmber(
      "--headless --autoplay 7 --fixed-dt --data-dir data --log log.txt --trace t.jsonl --frames 200000", dir);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const ember::test::RunLedger run = ember::test::readRun(dir / "log.txt", dir / "t.jsonl");
  EXPECT_EQ(run.verdicts, std::vector<std::string>(7, "none"));
  ASSERT_EQ(run.levels.size(), 7u);
  for (size_t i = 0; i < run.levels.size(); ++i) EXPECT_EQ(run.levels[i].levelIndex, static_cast<int>(i));

  // The fire is made at the scene's first level and renewed, extinguish first, every third.
  EXPECT_EQ(levelsEntering(run, 3), (std::vector<int>{0, 3, 6}));  // CoalState
  EXPECT_EQ(levelsEntering(run, 2), (std::vector<int>{3, 6}));     // ExtinguishGrillState
  // The starting food spares the first level the fridge; every later level goes there.
  EXPECT_EQ(levelsEntering(run, 8), (std::vector<int>{1, 2, 3, 4, 5, 6}));

  const json stored = ember::test::storedRecord(dir / "data");
  EXPECT_EQ(stored["currentLevelIndex"], 7);
  expectLedgerAddsUp(run, economy, stored);
  bool bought = false;
  for (const auto& level : run.levels)
    for (const auto& s : level.saves) bought = bought || s.kind == ember::test::Save::spending;
  EXPECT_TRUE(bought) << "seven levels earn enough to unlock or refill a box; the fridge arithmetic went unchecked";

  // Started once, though the start-up scene was replaced and the run lasted minutes of game time.
  const std::vector<std::string> analytics = readLines(dir / "data" / "analytics.jsonl");
  ASSERT_EQ(analytics.size(), 1u);
  EXPECT_EQ(json::parse(analytics[0])["name"], "Game_Started");
}

TEST(AutoplayBot, SloppyBotShowsFourVerdictsEachPaidByItsStars) {
  const ember::test::SceneEconomy economy = ember::test::firstSceneEconomy();
  if (economy.rewards.empty()) GTEST_SKIP() << "no game scene in assets/scenes yet";
  const auto dir = freshDir("bot-sloppy");
  const auto r = runEmber(
      "--headless --autoplay 6 --bot-skill sloppy --seed 7 --fixed-dt --data-dir data --log log.txt --trace t.jsonl "
      "--frames 400000",
      dir);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const ember::test::RunLedger run = ember::test::readRun(dir / "log.txt", dir / "t.jsonl");
  ASSERT_EQ(run.verdicts.size(), 6u);
  EXPECT_GE(std::set<std::string>(run.verdicts.begin(), run.verdicts.end()).size(), 4u)
      << ::testing::PrintToString(run.verdicts);
  ASSERT_EQ(run.levels.size(), 6u);
  expectLedgerAddsUp(run, economy, ember::test::storedRecord(dir / "data"));
}

struct TwelveLevelRun {
  const char* skill;
  int seed;
};

// One seed of each skill, run side by side; scripts/autoplay-matrix plays seeds 1 to 5 of each.
// Sloppy's seed 2 once sat in the pick for ever before an order's box it could not afford.
TEST(AutoplayBot, TwelveLevelsOfEverySkillEndByThemselvesAndAddUp) {
  const ember::test::SceneEconomy economy = ember::test::firstSceneEconomy();
  if (economy.rewards.empty()) GTEST_SKIP() << "no game scene in assets/scenes yet";
  const std::vector<TwelveLevelRun> runs = {{"perfect", 1}, {"sloppy", 2}, {"random", 3}};
  std::vector<std::filesystem::path> dirs;
  std::vector<std::future<ember::test::ProcessResult>> results;
  for (const TwelveLevelRun& run : runs) {
    dirs.push_back(freshDir(std::string("bot-twelve-") + run.skill));
    const std::string args = std::string("--headless --autoplay 12 --bot-skill ") + run.skill + " --seed " +
                             std::to_string(run.seed) +
                             " --fixed-dt --data-dir data --log log.txt --trace t.jsonl --frames 200000";
    results.push_back(std::async(std::launch::async, [args, dir = dirs.back()] { return runEmber(args, dir); }));
  }
  for (size_t i = 0; i < runs.size(); ++i) {
    SCOPED_TRACE(std::string(runs[i].skill) + " seed " + std::to_string(runs[i].seed));
    const ember::test::ProcessResult r = results[i].get();
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const ember::test::RunLedger run = ember::test::readRun(dirs[i] / "log.txt", dirs[i] / "t.jsonl");
    EXPECT_EQ(run.verdicts.size(), 12u);
    EXPECT_EQ(run.levels.size(), 12u);
    expectLedgerAddsUp(run, economy, ember::test::storedRecord(dirs[i] / "data"));
  }
}

TEST(AutoplayBot, WithoutTheMoneyForTheOrdersBoxItServesAnotherMainFoodForTwoStars) {
  const ember::test::SceneEconomy economy = ember::test::firstSceneEconomy();
  if (economy.rewards.empty()) GTEST_SKIP() << "no game scene in assets/scenes yet";
  // Level index 4 of the first kitchen orders a sausage, whose box is locked; no money to open it.
  const auto dir = freshDir("bot-stand-in");
  std::filesystem::create_directories(dir / "data");
  const json record = {{"moneyAmount", 0}, {"currentLevelIndex", 4}, {"unlockedFridgeBoxes", kDefaultBoxes}};
  std::ofstream(dir / "data" / "settings.json") << json{{"udata", record.dump()}}.dump();
  const auto r = runEmber("--headless --autoplay 1 --fixed-dt --data-dir data --log log.txt --trace t.jsonl", dir);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const ember::test::RunLedger run = ember::test::readRun(dir / "log.txt", dir / "t.jsonl");
  ASSERT_EQ(run.levels.size(), 1u);
  // The main food is cooked as ordered but is of another kind: the kinds differ.
  EXPECT_EQ(run.verdicts, std::vector<std::string>{"wrongCookedFood"});
  const json stored = ember::test::storedRecord(dir / "data");
  EXPECT_EQ(stored["unlockedFridgeBoxes"], json(kDefaultBoxes)) << "nothing was bought";
  expectLedgerAddsUp(run, economy, stored);
}

TEST(AutoplayBot, RestartContinuesAtTheStoredLevelWithoutFirstPlay) {
  const ember::test::SceneEconomy economy = ember::test::firstSceneEconomy();
  if (economy.rewards.empty()) GTEST_SKIP() << "no game scene in assets/scenes yet";
  const auto dir = freshDir("bot-restart");
  const auto first = runEmber("--headless --autoplay 1 --fixed-dt --data-dir data --log a.log --trace a.jsonl", dir);
  ASSERT_EQ(first.exitCode, 0) << first.err;
  const json afterFirst = ember::test::storedRecord(dir / "data");
  ASSERT_EQ(afterFirst["currentLevelIndex"], 1);
  // The first play: the starting food on the board takes the customer straight to cooking.
  const ember::test::RunLedger firstRun = ember::test::readRun(dir / "a.log", dir / "a.jsonl");
  ASSERT_EQ(firstRun.levels.size(), 1u);
  EXPECT_EQ(firstRun.levels[0].states, (std::vector<int>{1, 3, 4, 5, 6, 7, 10, 11, 12}));

  const auto again = runEmber("--headless --autoplay 1 --fixed-dt --data-dir data --log b.log --trace b.jsonl", dir);
  ASSERT_EQ(again.exitCode, 0) << again.err;
  const int start = afterFirst["moneyAmount"];
  const ember::test::RunLedger run = ember::test::readRun(dir / "b.log", dir / "b.jsonl", start);
  ASSERT_EQ(run.levels.size(), 1u);
  // Level index 1, its fire made anew for the new scene, and no first play: no starting food
  // (the customer is followed by the fridge), so none of the first play's hints either.
  EXPECT_EQ(run.levels[0].levelIndex, 1);
  EXPECT_EQ(run.levels[0].states, (std::vector<int>{1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
  const json stored = ember::test::storedRecord(dir / "data");
  EXPECT_EQ(stored["currentLevelIndex"], 2);
  expectLedgerAddsUp(run, economy, stored, start);
}

TEST(Analytics, OneGameStartedEventAfterTenSecondsAcrossTheSceneLoad) {
  const auto dir = freshDir("analytics");
  const auto r = runEmber("--headless --seconds 25 --fixed-dt --data-dir data --trace t.jsonl", dir);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::vector<int> loads;
  for (const std::string& line : readLines(dir / "t.jsonl")) {
    const json event = json::parse(line);
    if (event["event"] == "sceneLoad" && event["ok"] == true) loads.push_back(event["buildIndex"]);
  }
  EXPECT_EQ(loads, (std::vector<int>{0, 1}));
  const std::vector<std::string> lines = readLines(dir / "data" / "analytics.jsonl");
  ASSERT_EQ(lines.size(), 1u);
  const json event = json::parse(lines[0]);
  EXPECT_EQ(event["event"], "progression");
  EXPECT_EQ(event["status"], "start");
  EXPECT_EQ(event["name"], "Game_Started");
  EXPECT_GE(event["time"].get<double>(), 10.0);
  EXPECT_LT(event["time"].get<double>(), 10.1);
}

TEST(AutoplayBot, BadBotArgumentsExitWithCodeTwo) {
  const auto dir = freshDir("bot-args");
  for (const char* args : {"--autoplay 0", "--autoplay many", "--autoplay 2 --bot-skill clumsy", "--bot-mouse",
                           "--autoplay 1 --bot-mouse --headless"}) {
    SCOPED_TRACE(args);
    const auto r = runEmber(args, dir);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.errLines().size(), 1u) << r.err;
  }
}
