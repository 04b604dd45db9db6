// The real game killed with SIGKILL at random moments, again and again on one data directory:
// whatever moment the kill lands on, the next start reads a whole store and a whole record that
// holds at least every save the killed run reported.
// EMBER_KILLS sets the number of kills (8 by default, 3 in a sanitizer build; a soak runs
// 1,000); EMBER_KILL_SEED repeats a run's choice of moments as far as the machine's timing allows.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/e2e/ember_child.h"
#include "tests/e2e/process.h"

namespace fs = std::filesystem;
using ember::test::EmberChild;
using ember::test::freshDir;
using ember::test::readFile;
using ember::test::readLines;
using nlohmann::json;

namespace {

struct Record {
  int money = 0;
  int level = 0;
  std::vector<std::string> boxes;
};

/// The record as a later start reads it from `data`; nullopt with `why` when there is none or
/// the store or the record does not parse.
std::optional<Record> storedRecord(const fs::path& data, std::string& why) {
  if (!fs::exists(data / "settings.json")) {
    why = "no settings.json";
    return std::nullopt;
  }
  const json settings = json::parse(readFile(data / "settings.json"), nullptr, false);
  if (!settings.is_object()) {
    why = "settings.json is not a JSON object: " + readFile(data / "settings.json");
    return std::nullopt;
  }
  for (const auto& [key, value] : settings.items())
    if (!value.is_string()) {
      why = "settings.json holds a " + std::string(value.type_name()) + " under " + key;
      return std::nullopt;
    }
  if (!settings.contains("udata")) {
    why = "settings.json has no udata";
    return std::nullopt;
  }
  const json record = json::parse(settings["udata"].get<std::string>(), nullptr, false);
  if (!record.is_object() || !record["moneyAmount"].is_number_integer() ||
      !record["currentLevelIndex"].is_number_integer() || !record["unlockedFridgeBoxes"].is_array()) {
    why = "the record does not read: " + settings["udata"].get<std::string>();
    return std::nullopt;
  }
  return Record{record["moneyAmount"], record["currentLevelIndex"], record["unlockedFridgeBoxes"]};
}

/// Money and level of every save the run reported in its trace, in order.
std::vector<Record> reportedSaves(const fs::path& trace) {
  std::vector<Record> saves;
  for (const std::string& line : readLines(trace)) {
    const json event = json::parse(line, nullptr, false);
    if (event.is_object() && event["event"] == "save") saves.push_back({event["moneyAmount"], event["currentLevelIndex"], {}});
  }
  return saves;
}

int countSaves(const fs::path& trace) {
  const std::string text = readFile(trace);
  int n = 0;
  for (size_t at = text.find("\"event\":\"save\""); at != std::string::npos; at = text.find("\"event\":\"save\"", at + 1))
    ++n;
  return n;
}

enum class InFlight { none, earning, spending };

/// A money change the log announced after the last save the trace reported (`reported` saves):
/// its save may have reached the disk without being reported. A "Player data saved." line the
/// kill caught before its trace line does not count as reported.
InFlight moneyChangeInFlight(const fs::path& log, size_t reported) {
  InFlight pending = InFlight::none;
  size_t saved = 0;
  for (const std::string& line : readLines(log)) {
    if (line == "Set ui money data after earning here.") pending = InFlight::earning;
    if (line == "Set ui money data after spending here.") pending = InFlight::spending;
    if (line == "Player data saved." && ++saved <= reported) pending = InFlight::none;
  }
  return pending;
}

bool isPrefix(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  return a.size() <= b.size() && std::equal(a.begin(), a.end(), b.begin());
}

int fromEnvironment(const char* name, int fallback) {
  const char* text = std::getenv(name);
  return text && *text ? std::atoi(text) : fallback;
}

}  // namespace

TEST(StoreCrash, KilledAtRandomMomentsTheGameNeverTearsOrLosesItsRecord) {
#ifdef __SANITIZE_ADDRESS__
  const int kills = fromEnvironment("EMBER_KILLS", 3);
#else
  const int kills = fromEnvironment("EMBER_KILLS", 8);
#endif
  const unsigned seed = static_cast<unsigned>(fromEnvironment("EMBER_KILL_SEED", static_cast<int>(std::random_device{}())));
  std::mt19937 rng(seed);
  const fs::path dir = freshDir("store-crash");
  const fs::path data = dir / "data";

  std::optional<Record> onDisk;  // what the last kill left
  int torn = 0, lost = 0, tempLeft = 0, aheadOfReport = 0, saves = 0;
  double firstSave = 0;  // seconds from a start to its first reported save
  for (int kill = 0; kill < kills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill) + " of run seed " + std::to_string(seed));
    fs::remove(dir / "run.jsonl");  // counted while the game runs: never the last run's
    fs::remove(dir / "run.log");
    EmberChild game({"--headless", "--autoplay", "1000", "--fixed-dt", "--seed", std::to_string(rng() % 1000),
                     "--data-dir", "data", "--log", "run.log", "--trace", "run.jsonl"},
                    dir);
    ASSERT_TRUE(game.started());
    // The first kill waits for a first save and so learns the machine's pace (a sanitizer build
    // plays several times slower). After it, half the kills land at any moment up to about two
    // levels in; half just after the first or third reported save, while the next one (the level
    // index after the money) is often being written.
    const auto started = std::chrono::steady_clock::now();
    if (kill > 0 && rng() % 2 == 0) {
      std::this_thread::sleep_for(std::chrono::microseconds(rng() % std::max(1u, static_cast<unsigned>(2.2e6 * firstSave))));
    } else {
      const int wanted = kill == 0 ? 1 : 1 + 2 * static_cast<int>(rng() % 2);
      const auto giveUp = started + std::chrono::seconds(120);
      while (countSaves(dir / "run.jsonl") < wanted && std::chrono::steady_clock::now() < giveUp && !game.ended())
        std::this_thread::sleep_for(std::chrono::microseconds(500));
      if (kill == 0) firstSave = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
      std::this_thread::sleep_for(std::chrono::microseconds(rng() % 12000));
    }
    ASSERT_FALSE(game.ended()) << "the game ended before the kill: " << readFile(dir / "err.txt");
    game.kill();
    game.wait();
    ASSERT_TRUE(game.killedBySigkill());
    EXPECT_EQ(readFile(dir / "err.txt"), "") << "a start after a kill found nothing wrong";

    for (const auto& entry : fs::directory_iterator(data)) {
      const std::string name = entry.path().filename().string();
      EXPECT_TRUE(name == "settings.json" || name == "settings.json.tmp" || name == "analytics.jsonl" ||
                  name == "ember.lock")
          << name;
    }
    if (fs::exists(data / "settings.json.tmp")) ++tempLeft;

    const std::vector<Record> reported = reportedSaves(dir / "run.jsonl");
    saves += static_cast<int>(reported.size());
    std::string why;
    const std::optional<Record> now = storedRecord(data, why);
    if (!now) {
      // Only a first run killed before its first write may leave no store.
      if (onDisk || !reported.empty() || fs::exists(data / "settings.json")) {
        ++torn;
        ADD_FAILURE() << why;
      }
      continue;
    }
    // The newest save known to be on disk: the run's last reported one, else what it started from.
    const std::optional<Record> last = reported.empty() ? onDisk : std::optional<Record>(reported.back());
    bool kept = true;
    if (last) {
      const bool same = now->money == last->money && now->level == last->level;
      const bool nextLevelAhead = now->level == last->level + 1 && now->money == last->money;
      const InFlight money = moneyChangeInFlight(dir / "run.log", reported.size());
      const bool moneyAhead = now->level == last->level && money != InFlight::none &&
                              (money == InFlight::earning || now->money < last->money);
      kept = same || nextLevelAhead || moneyAhead;
      if (kept && !same) ++aheadOfReport;
    } else {
      kept = now->money == 0 && now->level == 0;  // the first run's new record
    }
    if (onDisk && !isPrefix(onDisk->boxes, now->boxes)) kept = false;
    if (!kept) {
      ++lost;
      ADD_FAILURE() << "stored money " << now->money << ", level " << now->level << " after a run that reported "
                    << (last ? "money " + std::to_string(last->money) + ", level " + std::to_string(last->level)
                             : std::string("nothing"));
    }
    onDisk = now;
  }
  std::printf("store crash: %d kills (seed %u): %d torn, %d lost, %d left a temp file (never read as the store), "
              "%d left the disk one save ahead of the trace; %d saves reported, level index %d reached\n",
              kills, seed, torn, lost, tempLeft, aheadOfReport, saves, onDisk ? onDisk->level : 0);
  EXPECT_EQ(torn, 0);
  EXPECT_EQ(lost, 0);
  EXPECT_GT(saves, 0) << "no run got as far as a save: the kills proved nothing";
  fs::remove_all(dir);
}
