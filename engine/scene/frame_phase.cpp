/*
 * Turns the current frame phase into a refusal: any phase but Idle logs one line and returns true,
 * and the caller must then give up its call.
 */
#include "engine/scene/frame_phase.h"

#include "engine/core/log.h"

namespace ember {

std::string_view framePhaseName(FramePhase phase) {
  switch (phase) {
    case FramePhase::Idle: return "idle";
    case FramePhase::Input: return "input";
    case FramePhase::Starting: return "start";
    case FramePhase::Physics: return "physics";
    case FramePhase::Updating: return "update";
    case FramePhase::ResumingRoutines: return "routines";
    case FramePhase::Rendering: return "render";
    case FramePhase::EndOfFrame: return "end of frame";
    case FramePhase::Sweeping: return "sweep";
  }
  // Reached only by a value outside the enumerators, since each of them returns above.
  return "?";
}

bool FrameGuard::refuseDuringFrame(const std::string& call, const std::string& instead) const {
  if (phase_ == FramePhase::Idle) return false;
  Log::error(call + " during " + std::string(framePhaseName(phase_)) + ": " + instead);
  return true;
}

}  // namespace ember
