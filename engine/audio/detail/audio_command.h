#pragma once
#include <cstdint>
#include <memory>

#include "engine/audio/sound.h"

namespace ember {

/// One request from the game thread to the mixer, queued by AudioModule and applied where the
/// mixer runs. Loops are named by a hash of their key so that no text crosses threads.
struct AudioCommand {
  enum class Kind { Play, Loop, StopLoop, StopLoops, PlayMusic, StopMusic, SetMusicMuted, SetMuted, SetPaused };
  Kind kind = Kind::Play;
  std::shared_ptr<const Sound> sound = nullptr;
  uint64_t key = 0;
  float gain = 1.0f;
  float pitch = 1.0f;
  float fadeSeconds = 0.0f;
  bool on = false;  ///< SetMusicMuted / SetMuted / SetPaused
};

}  // namespace ember
