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
    if (lm.currentLevelState != LevelState::MatchBoxState && lm.currentLevelState != LevelState::FanState) lift();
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
      // The strike: a touch high above the bottom edge once the match is ready.
      case LevelState::MatchBoxState:
        if (s_.match->isReadyToFire)
          hold();
        else
          lift();
        return false;
      // The swipe: a finger held high fans on the hand's first waiting frame; the fan
      // animation's end event reports the hand done.
      case LevelState::FanState: hold(); return false;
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

  /// Queues the next frame's input: the pointer held 400 px above the bottom edge.
  void hold() {
    InputFrame f;
    f.pointerDown = !holding_;
    f.pointerHeld = true;
    f.pointerPosition = {540.0f, 400.0f};
    s_.input.queue.push_back(f);
    holding_ = true;
  }
  void lift() {
    if (!holding_) return;
    InputFrame f;
    f.pointerUp = true;
    f.pointerPosition = {540.0f, 400.0f};
    s_.input.queue.push_back(f);
    holding_ = false;
  }

  KitchenScene& s_;
  bool holding_ = false;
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
