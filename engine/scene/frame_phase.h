#pragma once
// Where the world is in a frame, and the guard of the calls that would pull objects from under
// a walk of the frame (destroyImmediate, unloading, changing the active scene): while a frame
// runs they are refused with one error line that says what to call instead.
#include <string>
#include <string_view>

namespace ember {

/// Where the world is in a frame; Idle between frames.
enum class FramePhase { Idle, Input, Starting, Physics, Updating, ResumingRoutines, Rendering, EndOfFrame, Sweeping };
/// "update", "render", ... as error lines name the phase.
std::string_view framePhaseName(FramePhase phase);

class FrameGuard {
 public:
  FramePhase phase() const { return phase_; }
  bool betweenFrames() const { return phase_ == FramePhase::Idle; }
  /// True (after one error line naming `call` and saying what to do `instead`) when a frame
  /// runs and the call must wait.
  bool refuseDuringFrame(const std::string& call, const std::string& instead) const;

  /// Marks the guard as in `phase` for its lifetime, then back to the phase before.
  class Scope {
   public:
    Scope(FrameGuard& guard, FramePhase phase) : guard_(guard), previous_(guard.phase_) { guard.phase_ = phase; }
    ~Scope() { guard_.phase_ = previous_; }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    FrameGuard& guard_;
    FramePhase previous_;
  };

 private:
  FramePhase phase_ = FramePhase::Idle;
};

}  // namespace ember
