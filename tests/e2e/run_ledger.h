#pragma once
// What a run of the game did, read back from its outputs: the authored economy of the first
// game scene (level rewards, fridge box costs), the level states entered, the verdicts of the
// judgement and every save of the player record, each save told apart by the log line that
// came with it.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/flow/plate_judgement.h"
#include "tests/e2e/process.h"

namespace ember::test {

struct BoxCosts {
  int unlockCost = 0;
  int refillCost = 0;
};

/// The level rewards (earnedMoney, in list order) and the fridge boxes of build index 1.
struct SceneEconomy {
  std::vector<int> rewards;
  std::map<std::string, BoxCosts> boxes;  ///< by fridgeBoxID
  int reward(int levelIndex) const { return rewards[static_cast<size_t>(levelIndex) % rewards.size()]; }
};

/// Empty when the source tree has no game scene yet.
inline SceneEconomy firstSceneEconomy() {
  using nlohmann::json;
  SceneEconomy economy;
  for (const auto& entry : std::filesystem::directory_iterator(EMBER_SOURCE_DIR "/assets/scenes")) {
    if (entry.path().extension() != ".json") continue;
    const json scene = json::parse(readFile(entry.path()), nullptr, false);
    if (!scene.is_object() || scene.value("buildIndex", -1) != 1) continue;
    std::vector<json> objects = scene.value("objects", json::array());
    while (!objects.empty()) {
      const json o = objects.back();
      objects.pop_back();
      if (!o.is_object()) continue;
      for (const json& c : o.value("components", json::array()))
        if (c.is_object() && c.value("type", "") == "LevelManager")
          for (const json& level : c.value("fields", json::object()).value("levels", json::array()))
            economy.rewards.push_back(level.value("earnedMoney", 0));
      const json box = o.value("overrides", json::object()).value("FridgeBox", json::object());
      if (box.contains("fridgeBoxID"))
        economy.boxes[box["fridgeBoxID"].get<std::string>()] = {box.value("unlockCost", 0), box.value("refillCost", 0)};
      for (const json& child : o.value("children", json::array())) objects.push_back(child);
    }
  }
  return economy;
}

/// One save of the player record ({"event":"save"} in the trace).
struct Save {
  enum Kind { earning, spending, unlock, nextLevel, unknown };
  Kind kind = unknown;
  int money = 0;
  int levelIndex = 0;
};

/// One played level: what the judgement said and every save made while it was played.
struct PlayedLevel {
  int levelIndex = 0;
  std::vector<int> states;  ///< level state values in the order entered
  std::string verdict;      ///< the value name after "Final result is :"
  int earned = 0;           ///< what AddMoney added
  std::vector<Save> saves;
  int moneyAfter = 0;       ///< the record once the level index advanced
};

/// The run read from its log and trace. Saves are paired with the log's "Player data saved."
/// lines in order; the line before tells what saved: the end screen's AddMoney, a purchase at
/// the fridge, or (a second save in a row) the unlocked box or the level index advancing.
struct RunLedger {
  std::vector<PlayedLevel> levels;
  std::vector<std::string> verdicts;
  std::vector<std::string> faults;  ///< anything the pairing could not explain
  int saves = 0;
};

/// `startMoney`: the stored money the run began with.
inline RunLedger readRun(const std::filesystem::path& log, const std::filesystem::path& trace, int startMoney = 0) {
  using nlohmann::json;
  RunLedger ledger;
  std::vector<Save> saves;
  std::map<int, std::vector<int>> statesByLevel;
  for (const std::string& line : readLines(trace)) {
    const json event = json::parse(line);
    if (event["event"] == "save") saves.push_back({Save::unknown, event["moneyAmount"], event["currentLevelIndex"]});
    if (event["event"] == "levelState") statesByLevel[event["level"].get<int>()].push_back(event["value"]);
  }
  ledger.saves = static_cast<int>(saves.size());

  std::vector<std::string> verdictOfSave(saves.size());
  const std::string verdictPrefix = "Final result is :";
  std::string previous, verdict;
  size_t next = 0;
  for (const std::string& line : readLines(log)) {
    if (line.rfind(verdictPrefix, 0) == 0) {
      verdict = line.substr(verdictPrefix.size());
      ledger.verdicts.push_back(verdict);
    }
    if (line == "Player data saved.") {
      if (next >= saves.size()) {
        ledger.faults.push_back("more \"Player data saved.\" lines than save events");
        break;
      }
      Save& s = saves[next];
      if (previous == "Set ui money data after earning here.") s.kind = Save::earning;
      else if (previous == "Set ui money data after spending here.") s.kind = Save::spending;
      else if (previous == "Player data saved." && next > 0 && s.levelIndex == saves[next - 1].levelIndex + 1)
        s.kind = Save::nextLevel;
      else if (previous == "Player data saved." && next > 0 && saves[next - 1].kind == Save::spending) s.kind = Save::unlock;
      else ledger.faults.push_back("save " + std::to_string(next) + " after the line '" + previous + "'");
      verdictOfSave[next] = verdict;
      ++next;
    }
    previous = line;
  }
  if (next != saves.size()) ledger.faults.push_back("save events without a \"Player data saved.\" line");

  PlayedLevel level;
  int before = startMoney;
  for (size_t i = 0; i < next; ++i) {
    const Save& s = saves[i];
    level.saves.push_back(s);
    if (s.kind == Save::earning) {
      level.levelIndex = s.levelIndex;
      level.verdict = verdictOfSave[i];
      level.earned = s.money - before;
    }
    if (s.kind == Save::nextLevel) {
      level.moneyAfter = s.money;
      level.states = statesByLevel[level.levelIndex];
      ledger.levels.push_back(level);
      level = PlayedLevel{};
    }
    before = s.money;
  }
  return ledger;
}

/// The stars of a verdict named in the log; 0 for a name that is no verdict.
inline int starsOf(const std::string& verdict) {
  const auto value = ember::valueIn(ember::game::endGameFeedbackNames, verdict);
  return value ? ember::game::starsFor(*value) : 0;
}

/// The stored record of `dataDir`/settings.json.
inline nlohmann::json storedRecord(const std::filesystem::path& dataDir) {
  const nlohmann::json settings = nlohmann::json::parse(readFile(dataDir / "settings.json"));
  return nlohmann::json::parse(settings["udata"].get<std::string>());
}

}  // namespace ember::test
