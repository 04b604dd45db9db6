#pragma once
// An InputSource that plays a script of per-frame events, for tests and the autoplay bot.
// Events are scheduled on frame numbers (the first frame is 1) and applied in the order they
// were added; a frame without events keeps the pointer and the touches as they were, held
// if they were held. Helpers build taps, drags and swipes that span several frames.
// With `touchDrivesPointer` set (a touch screen), each pointer event also moves touch 0,
// as a finger would on a phone. Events can be added while the script runs; frames are played
// in increasing order, and the events of a played frame are dropped.
#include <map>
#include <vector>

#include "engine/input/detail/input_frame_builder.h"

namespace ember {

class ScriptedInput final : public InputSource {
 public:
  explicit ScriptedInput(int screenWidth = 1080, int screenHeight = 1920);

  /// Pointer events also drive touch 0 (off by default: a mouse).
  bool touchDrivesPointer = false;

  void press(uint64_t frame, const glm::vec2& position);
  void moveTo(uint64_t frame, const glm::vec2& position);
  void release(uint64_t frame);
  void key(uint64_t frame, Key key);
  void touchPress(uint64_t frame, int fingerId, const glm::vec2& position);
  void touchMove(uint64_t frame, int fingerId, const glm::vec2& position);
  void touchRelease(uint64_t frame, int fingerId);
  void resize(uint64_t frame, int width, int height);

  /// Press on `frame`, release `holdFrames` frames later (at least 1) at the same place.
  void tap(uint64_t frame, const glm::vec2& position, int holdFrames = 1);
  /// Press at `from` on `frame`, then move in a straight line, reaching `to` after `frames`
  /// frames (at least 1); the pointer stays held there.
  void drag(uint64_t frame, const glm::vec2& from, const glm::vec2& to, int frames);
  /// A drag followed by the release on the frame after it reaches `to`.
  void swipe(uint64_t frame, const glm::vec2& from, const glm::vec2& to, int frames);

  /// The last frame that has an event still to play (0 when none is left).
  uint64_t lastScriptedFrame() const;
  /// Frames that still hold events.
  size_t pendingFrames() const { return script_.size(); }

  InputFrame next(uint64_t frame) override;

 private:
  enum class Kind { Press, Move, Release, Key, TouchPress, TouchMove, TouchRelease, Resize };
  struct Event {
    Kind kind;
    glm::vec2 position{0.0f};
    int id = 0;  ///< finger id, Key, or width for Resize
    int height = 0;
  };
  void add(uint64_t frame, Event event);
  void apply(const Event& event);

  std::map<uint64_t, std::vector<Event>> script_;
  InputFrameBuilder builder_;
  glm::vec2 pointer_{0.0f};
  std::map<int, glm::vec2> fingers_;
};

}  // namespace ember
