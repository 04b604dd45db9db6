#pragma once
// Plays levels of a KitchenScene the way the player would: scripted input rubs the pouch open
// and pushes the sticks; the later stations' flags are raised directly. Records what each
// level did.
#include <algorithm>
#include <functional>

#include "kitchen_scene.h"

namespace ember::game::testing {

struct LevelRecord {
  std::vector<int> states;   ///< states entered in this level, in order
  double pouchDelay = -1.0;  ///< seconds from the coal state to the pouch's arrival (delay + entry); -1 without one
};

/// Does, each frame, what the player would do in the current state. The pouch's arrival is
/// seen through its callback, which sets the pouch hint to firstPlay: when firstPlay is false
/// the hint is shown by hand first, so that the arrival hides it.
class Autopilot {
 public:
  explicit Autopilot(KitchenScene& s) : s_(s) {}

  bool pickAutomatically = true;
  bool serveAutomatically = true;
  LevelRecord record;

  /// Ticks until `done` holds; false when it never did within `maxFrames`.
  bool runUntil(const std::function<bool()>& done, int maxFrames = 4000) {
    for (int frame = 0; frame < maxFrames; ++frame) {
      if (done()) return true;
      if (!step()) s_.tick();
    }
    return done();
  }
  bool runToState(LevelState state, int maxFrames = 4000) {
    return runUntil([&] { return s_.levelManager->currentLevelState == state; }, maxFrames);
  }

 private:
  /// True when the step ticked a frame itself.
  bool step() {
    LevelManager& lm = *s_.levelManager;
    switch (lm.currentLevelState) {
      case LevelState::CoalState: {
        if (coalStart_ < 0) {
          coalStart_ = Time::timeExact();
          if (!lm.firstPlay) s_.ui->TogglePouchTutorial(true);
        }
        const bool arrived = lm.firstPlay ? s_.ui->IsPouchTutorialEnabled() : !s_.ui->IsPouchTutorialEnabled();
        if (arrived && record.pouchDelay < 0) {
          record.pouchDelay = Time::timeExact() - coalStart_;
          s_.rubPouchOpen();
        }
        return false;
      }
      case LevelState::FireWoodState:
        if (!sticksPushed_) s_.pushSticks();
        sticksPushed_ = true;
        return false;
      case LevelState::MatchBoxState: s_.match->fireStarted = true; return false;
      case LevelState::FanState: s_.hand->HandSwipeDone(); return false;
      case LevelState::ProductPickState:
        if (pickAutomatically) lm.PickCompleted();
        return false;
      case LevelState::CookAndServeState:
        if (!serveAutomatically || served_) return false;
        served_ = true;
        s_.release();
        return true;
      default: return false;
    }
  }

  KitchenScene& s_;
  double coalStart_ = -1.0;
  bool sticksPushed_ = false;
  bool served_ = false;
};

/// Calls `begin` (StartLevel, or the two NextLevel calls) and plays the level to the end of
/// the judgement, the end-of-level screen opened.
inline LevelRecord playLevel(KitchenScene& s, const std::function<void()>& begin) {
  const size_t statesBefore = s.states().size();
  const size_t resultsBefore = s.endGame->results.size();
  Autopilot pilot(s);
  begin();
  pilot.runUntil([&] { return s.endGame->results.size() > resultsBefore; });
  const auto all = s.states();
  pilot.record.states.assign(all.begin() + static_cast<long>(statesBefore), all.end());
  return pilot.record;
}

inline std::function<void()> startFirstLevel(KitchenScene& s) {
  return [&s] { s.levelManager->StartLevel(); };
}
/// The end screen's control: GameManager first, so that the level index advances.
inline std::function<void()> goNextLevel(KitchenScene& s) {
  return [&s] {
    s.gameManager->NextLevel();
    s.levelManager->NextLevel();
  };
}

inline bool contains(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }

}  // namespace ember::game::testing
