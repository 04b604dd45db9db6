#pragma once
// The matchbox that slides into view with its match and out again once the fire is lit.
#include <functional>

#include "engine/scene/component.h"

namespace ember::game {

class Match;

class MatchBox : public Component {
 public:
  Ref<Match> match;

  void start() override;

  /// The box slides in; on arrival the match is ready and `callback` runs once.
  void MoveInScene(std::function<void()> callback);
  /// The match stays at the grill; the box slides out.
  void MoveOutScene();
  /// Box and match back to rest.
  void Reset();
  /// The match has lit the fire.
  bool IsMatchStartedFire() const;

 private:
  Routine moveIn(std::function<void()> callback);
};

}  // namespace ember::game
