// The autoplay bot plays the shipped scenes from the start-up scene, through input only.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/e2e/process.h"

using ember::test::freshDir;
using ember::test::readFile;
using ember::test::readLines;
using ember::test::runEmber;
using nlohmann::json;

namespace {

/// The reward (earnedMoney) of each entry of the level list of the first game scene; empty
/// when the source tree has no game scene yet.
std::vector<int> levelRewards() {
  for (const auto& entry : std::filesystem::directory_iterator(EMBER_SOURCE_DIR "/assets/scenes")) {
    if (entry.path().extension() != ".json") continue;
    const json scene = json::parse(readFile(entry.path()), nullptr, false);
    if (!scene.is_object() || scene.value("buildIndex", -1) != 1) continue;
    std::vector<int> rewards;
    std::vector<json> objects = scene.value("objects", json::array());
    while (!objects.empty()) {
      const json o = objects.back();
      objects.pop_back();
      if (!o.is_object()) continue;
      for (const json& c : o.value("components", json::array()))
        if (c.is_object() && c.value("type", "") == "LevelManager")
          for (const json& level : c.value("fields", json::object()).value("levels", json::array()))
            rewards.push_back(level.value("earnedMoney", 0));
      for (const json& child : o.value("children", json::array())) objects.push_back(child);
    }
    return rewards;
  }
  return {};
}

/// The verdicts of the judgement, in the order the levels were played.
std::vector<std::string> verdicts(const std::filesystem::path& log) {
  const std::string prefix = "Final result is :";
  std::vector<std::string> out;
  for (const std::string& line : readLines(log))
    if (line.rfind(prefix, 0) == 0) out.push_back(line.substr(prefix.size()));
  return out;
}

int starsOf(const std::string& verdict) {
  if (verdict == "none") return 3;
  if (verdict == "missingSideFood" || verdict == "wrongCookedFood") return 2;
  return 1;
}

/// The money each level's end screen added: the save just before the level index advances,
/// less the save before it (purchases at the fridge are saves of their own).
std::vector<int> moneyAddedPerLevel(const std::filesystem::path& trace) {
  std::vector<std::pair<int, int>> saves;  // money, level index
  for (const std::string& line : readLines(trace)) {
    const json event = json::parse(line);
    if (event["event"] == "save") saves.emplace_back(event["moneyAmount"].get<int>(), event["currentLevelIndex"].get<int>());
  }
  std::vector<int> added;
  for (size_t i = 1; i < saves.size(); ++i)
    if (saves[i].second > saves[i - 1].second) added.push_back(saves[i - 1].first - (i >= 2 ? saves[i - 2].first : 0));
  return added;
}

int storedMoney(const std::filesystem::path& dataDir) {
  const json settings = json::parse(readFile(dataDir / "settings.json"));
  return json::parse(settings["udata"].get<std::string>())["moneyAmount"].get<int>();
}

}  // namespace

TEST(AutoplayBot, PerfectBotServesThreePerfectPlatesAndEarnsTheRewards) {
  const std::vector<int> rewards = levelRewards();
  if (rewards.empty()) GTEST_SKIP() << "no game scene in assets/scenes yet";
  const auto dir = freshDir("bot-perfect");
  const auto r = runEmber("--headless --autoplay 3 --fixed-dt --data-dir data --log log.txt --frames 200000", dir);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(verdicts(dir / "log.txt"), (std::vector<std::string>{"none", "none", "none"}));
  int sum = 0;
  for (int level = 0; level < 3; ++level) sum += rewards[static_cast<size_t>(level) % rewards.size()];
  EXPECT_EQ(storedMoney(dir / "data"), sum);
}

TEST(AutoplayBot, SloppyBotShowsSeveralVerdictsEachPaidByItsStars) {
  const std::vector<int> rewards = levelRewards();
  if (rewards.empty()) GTEST_SKIP() << "no game scene in assets/scenes yet";
  const auto dir = freshDir("bot-sloppy");
  const auto r = runEmber(
      "--headless --autoplay 6 --bot-skill sloppy --seed 7 --fixed-dt --data-dir data --log log.txt --trace t.jsonl "
      "--frames 400000",
      dir);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::vector<std::string> played = verdicts(dir / "log.txt");
  ASSERT_EQ(played.size(), 6u);
  EXPECT_GE(std::set<std::string>(played.begin(), played.end()).size(), 3u);
  const std::vector<int> added = moneyAddedPerLevel(dir / "t.jsonl");
  ASSERT_EQ(added.size(), 6u);
  for (size_t level = 0; level < 6; ++level) {
    SCOPED_TRACE("level " + std::to_string(level) + ": " + played[level]);
    EXPECT_EQ(added[level], rewards[level % rewards.size()] + 100 * starsOf(played[level]) - 300);
  }
}

TEST(AutoplayBot, BadBotArgumentsExitWithCodeTwo) {
  const auto dir = freshDir("bot-args");
  for (const char* args : {"--autoplay 0", "--autoplay many", "--autoplay 2 --bot-skill clumsy"}) {
    SCOPED_TRACE(args);
    const auto r = runEmber(args, dir);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.errLines().size(), 1u) << r.err;
  }
}
