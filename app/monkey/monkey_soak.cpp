/*
 * Judges a run of random input by what the game logs and stores, and keeps the first failure. A
 * debug line marks the next save as an addition or a spending, the save's trace event books the
 * change in a ledger and clears the mark, and afterFrame() compares the stored record with the
 * ledger. The mark must therefore come before its save. End screen events close a level, whose
 * peaks of objects and routines are then held against those of the first levels.
 */
#include "app/monkey/monkey_soak.h"

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <functional>

#include "engine/core/json_text.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/loop/engine.h"
#include "engine/scene/object.h"
#include "engine/store/settings_store.h"
#include "game/core/game_manager.h"
#include "game/core/save_load.h"

namespace ember::app {
namespace {

/// Levels whose peaks set the bound of the later ones: enough to have seen every kitchen.
constexpr int kBaselineLevels = 3;

// Half as much again plus 32: a base of 100 allows 182. The fixed part gives small bases room, so
// 4 allows 38.
size_t grownBound(size_t base) { return base + base / 2 + 32; }

// Empty when the text does not parse, is not an object or has no whole-number "moneyAmount";
// afterFrame() counts that as a failure.
std::optional<int64_t> moneyIn(const std::string& recordText) {
  std::string error;
  const auto record = parseJsonText(recordText, error);
  if (!record || !record->is_object() || !record->contains("moneyAmount") ||
      !(*record)["moneyAmount"].is_number_integer())
    return std::nullopt;
  return (*record)["moneyAmount"].get<int64_t>();
}

}  // namespace

// Lets one class listen to three channels: each instance forwards its lines to its own handler.
class MonkeySoak::Watch final : public LogSink {
 public:
  explicit Watch(std::function<void(const std::string&)> onLine) : onLine_(std::move(onLine)) {}
  void write(std::string_view line) override { onLine_(std::string(line)); }

 private:
  std::function<void(const std::string&)> onLine_;
};

// The handlers capture `this`, so the object has to stay at one address while its sinks are
// installed.
MonkeySoak::MonkeySoak(double seconds, uint64_t seed, int screenWidth, int screenHeight)
    : seconds_(seconds),
      input_(seed, screenWidth, screenHeight),
      errors_(std::make_shared<Watch>([this](const std::string& l) { onError(l); })),
      debug_(std::make_shared<Watch>([this](const std::string& l) { onDebug(l); })),
      trace_(std::make_shared<Watch>([this](const std::string& l) { onTrace(l); })) {
  Log::addSink(LogChannel::Error, errors_);
  Log::addSink(LogChannel::Debug, debug_);
  Log::addSink(LogChannel::Trace, trace_);
}

// The log shares ownership of the sinks, so without this removal they would go on calling a
// destroyed object.
MonkeySoak::~MonkeySoak() {
  Log::removeSink(LogChannel::Error, errors_);
  Log::removeSink(LogChannel::Debug, debug_);
  Log::removeSink(LogChannel::Trace, trace_);
}

// Later failures are dropped, so the message names the first moment something went wrong. After
// two finished levels it says level 3.
void MonkeySoak::fail(const std::string& what) {
  if (!failure_.empty()) return;
  char at[64];
  std::snprintf(at, sizeof at, "%.2f", Time::timeExact());
  failure_ = "monkey: at " + std::string(at) + " s of game time, in level " + std::to_string(levels_ + 1) + ": " + what;
}

void MonkeySoak::onError(const std::string& line) {
  check(false, [&] { return "error line: " + line; });
}

// The texts are compared whole. If the game's wording changed, no mark would be set, and the next
// save that changes the money would fail as unexplained.
void MonkeySoak::onDebug(const std::string& line) {
  if (line == "Set ui money data after earning here.") pending_ = MoneyCall::add;
  else if (line == "Set ui money data after spending here.") pending_ = MoneyCall::spend;
}

void MonkeySoak::onTrace(const std::string& line) {
  std::string error;
  const auto event = parseJsonText(line, error);
  if (!event || !event->is_object()) return;
  const std::string name = event->value("event", "");
  if (name == "endScreen") {
    // Kept until the save marked as an addition arrives, which must raise the money by just this
    // amount.
    earned_ = event->value("money", int64_t{0});
    endLevel();
  } else if (name == "save" && ledgerOpen_) {
    // A save event without an amount counts as no change.
    const int64_t money = event->value("moneyAmount", savedMoney_);
    const int64_t change = money - savedMoney_;
    // With 100 saved and 40 earned, a marked addition must save 140, which books 40 as added. A
    // spending down to 110 is a change of -30 and books 30 as spent, so the ledger gives 100 + 40
    // - 30 = 110.
    switch (pending_) {
      case MoneyCall::add:
        check(change == earned_, [&] {
          return "AddMoney changed the money by " + std::to_string(change) + ", the end screen earned " +
                 std::to_string(earned_);
        });
        added_ += change;
        break;
      case MoneyCall::spend:
        check(change <= 0, [&] { return "SpendMoney raised the money by " + std::to_string(change); });
        spent_ -= change;
        break;
      case MoneyCall::none:
        check(change == 0, [&] {
          return "a save changed the money by " + std::to_string(change) + " without AddMoney or SpendMoney";
        });
        break;
    }
    savedMoney_ = money;
    pending_ = MoneyCall::none;
  }
}

// Levels 1 to 3 only raise the base peaks; from the fourth on the base is fixed and each level is
// checked against it. The current peaks restart at 0, so that one level's peak does not count for
// the next.
void MonkeySoak::endLevel() {
  ++levels_;
  levelStart_ = Time::timeExact();
  if (levels_ <= kBaselineLevels) {
    baseObjects_ = std::max(baseObjects_, levelObjects_);
    baseRoutines_ = std::max(baseRoutines_, levelRoutines_);
  } else {
    check(levelObjects_ <= grownBound(baseObjects_), [&] {
      return std::to_string(levelObjects_) + " live objects, the first levels peaked at " + std::to_string(baseObjects_);
    });
    check(levelRoutines_ <= grownBound(baseRoutines_), [&] {
      return std::to_string(levelRoutines_) + " running routines, the first levels peaked at " +
             std::to_string(baseRoutines_);
    });
  }
  levelObjects_ = 0;
  levelRoutines_ = 0;
}

void MonkeySoak::afterFrame() {
  // Until a record is stored there is nothing to compare, and onTrace() skips saves because the
  // ledger is closed.
  if (const auto text = SettingsStore::current().get(game::SaveLoad::key)) {
    const auto stored = moneyIn(*text);
    check(stored.has_value(), [&] { return "the stored record does not read: " + *text; });
    // The first readable record already contains earlier saves, so it becomes the start money and
    // only later changes are booked.
    if (stored && !ledgerOpen_) {
      ledgerOpen_ = true;
      startMoney_ = savedMoney_ = *stored;
    } else if (stored) {
      const int64_t ledger = startMoney_ + added_ - spent_;
      check(*stored == ledger, [&] {
        return "stored money " + std::to_string(*stored) + ", but the start money " + std::to_string(startMoney_) +
               " plus " + std::to_string(added_) + " added minus " + std::to_string(spent_) + " spent is " +
               std::to_string(ledger);
      });
      // The comparison is left out while no manager exists.
      if (const game::GameManager* manager = game::GameManager::instance.get())
        check(manager->playerData.moneyAmount == *stored, [&] {
          return "the game holds " + std::to_string(manager->playerData.moneyAmount) + " money, the store " +
                 std::to_string(*stored);
        });
    }
  }
  levelObjects_ = std::max(levelObjects_, Object::liveCount());
  if (Engine* engine = Engine::currentOrNull())
    levelRoutines_ = std::max(levelRoutines_, engine->world().routines().runningCount());
  // levelStart_ moves only at an end screen, so the time spent between levels counts towards the
  // next one.
  check(Time::timeExact() - levelStart_ <= kLevelBound, [&] {
    return "the level has lasted more than " + std::to_string(static_cast<int>(kLevelBound)) + " s of game time";
  });
}

// The small tolerance keeps rounding in the game time from costing one more frame.
bool MonkeySoak::finished() const { return !failure_.empty() || Time::timeExact() + 1e-9 >= seconds_; }

std::string MonkeySoak::figures() const {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  char line[256];
  // On Linux ru_maxrss is in KiB, so dividing by 1024 gives MiB.
  std::snprintf(line, sizeof line,
                "monkey: %.0f s of game time, %d levels, %llu checks, %llu gestures, peak resident memory %ld MiB",
                Time::timeExact(), levels_, static_cast<unsigned long long>(checks_),
                static_cast<unsigned long long>(input_.gestures()), usage.ru_maxrss / 1024);
  return line;
}

}  // namespace ember::app
