#pragma once
// The coal pouch: springs into view at its opening point, is rubbed open, pours its coals
// and leaves. This holds the entry with its arrival callback and the out-of-scene flag that
// the level flow waits for.
#include <functional>

#include "engine/scene/component.h"

namespace ember::game {

class Pouch : public Component {
 public:
  void start() override;

  /// True once the pouch, its coals poured, has reached its exit point; false from ResetPouch on.
  bool IsPouchOutOfScene() const { return isPouchOutOfScene; }
  /// After `delay` seconds the pouch enters; `endCallBack` runs once on arrival.
  void MoveOpenningPoint(float delay, std::function<void()> endCallBack);
  /// Back at rest, closed; running routines go on.
  void ResetPouch();
  /// Makes the poured coals glow.
  void burnThemAll();
  /// Clears the coals of the last fire and puts the pouch back.
  void resetThemAllForRefire();

 protected:
  bool isPouchOutOfScene = false;

 private:
  Routine moveOpenningPoint(float delay, std::function<void()> endCallback);
};

}  // namespace ember::game
