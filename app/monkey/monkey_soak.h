#pragma once
// `ember --monkey SECONDS`: the monkey's input (monkey_input.h) for SECONDS of game time, with
// checks after every frame: no error line; the stored money is the start money plus every
// AddMoney minus every SpendMoney, and the game's own record agrees; live objects and running
// routines stay bounded level after level; no level lasts longer than kLevelBound.
#include <cstdint>
#include <memory>
#include <string>

#include "app/monkey/monkey_input.h"

namespace ember::app {

class MonkeySoak {
 public:
  /// Seconds of game time a level may last, monkey bursts included, before the soak fails.
  static constexpr double kLevelBound = 300.0;

  MonkeySoak(double seconds, uint64_t seed, int screenWidth, int screenHeight);
  ~MonkeySoak();
  MonkeySoak(const MonkeySoak&) = delete;
  MonkeySoak& operator=(const MonkeySoak&) = delete;

  InputSource& input() { return input_; }
  /// Runs the checks of the frame that just ended.
  void afterFrame();
  /// The soak's time is over or a check failed.
  bool finished() const;
  /// What failed, one line; empty while every check holds.
  const std::string& failure() const { return failure_; }
  /// One line of figures: game time, levels, checks, gestures, peak resident memory.
  std::string figures() const;

 private:
  class Watch;
  void onError(const std::string& line);
  void onDebug(const std::string& line);
  void onTrace(const std::string& line);
  void fail(const std::string& what);
  /// Counts a check; on failure `what()` says what is wrong.
  template <class What>
  void check(bool holds, What what) {
    ++checks_;
    if (!holds) fail(what());
  }
  void endLevel();

  double seconds_;
  MonkeyInput input_;
  std::shared_ptr<Watch> errors_, debug_, trace_;
  std::string failure_;
  uint64_t checks_ = 0;
  int levels_ = 0;
  double levelStart_ = 0.0;
  // The money ledger, from the first stored record on.
  bool ledgerOpen_ = false;
  int64_t startMoney_ = 0, added_ = 0, spent_ = 0, savedMoney_ = 0;
  enum class MoneyCall { none, add, spend } pending_ = MoneyCall::none;
  int64_t earned_ = 0;  ///< the last end screen's money, which AddMoney must add
  // Peaks of live objects and running routines: of the first levels, and of the current one.
  size_t baseObjects_ = 0, baseRoutines_ = 0, levelObjects_ = 0, levelRoutines_ = 0;
};

}  // namespace ember::app
