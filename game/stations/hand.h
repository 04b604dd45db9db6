#pragma once
// The fan hand that comes into view and fans the fire with an upward swipe.
#include <functional>

#include "engine/scene/component.h"

namespace ember::game {

class Hand : public Component {
 public:
  /// The fanning is complete.
  bool fanIsDone = false;

  /// After `delay` seconds the hand comes in; on arrival `callback` runs, then input starts.
  void sendIntoScene(float delay, std::function<void()> callback);
  /// Called by the fanning animation at its end.
  void HandSwipeDone();
  void Reset();

 private:
  Routine moveToScene(float delay, std::function<void()> callback);

  bool isInputRunning = false;
};

}  // namespace ember::game
