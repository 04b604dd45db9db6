#pragma once
// What keeps the first fire's steps taught once their hints have gone. The hints hide at the
// first press, long before the step is done; for the sack and the sticks a cue then stays in
// the hint's place until the step is over: how far the sack is open while it is rubbed; how
// many sticks are still wanted, and while one is pushed, how far it has come and how many
// follow it. While the sack's hint is shown its hand rubs left and right; the sticks' hint's
// hand presses on the pile and pushes up, where a press picks a stick. The match and the fan
// need none: the press that hides their hint is the one that strikes or fans. It watches the
// level and the stations and never changes them.
#include <string>

#include "engine/scene/component.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "game/core/face_ref.h"
#include "game/core/level_progress.h"

namespace ember::game {

class FireWoodManager;
class InGameUIController;
class Pouch;

class FireStepCues : public Component {
 public:
  FaceRef<LevelProgress> levelManager;
  Ref<Pouch> pouchManager;
  Ref<FireWoodManager> fireWoodManager;
  Ref<InGameUIController> inGameUIController;
  /// The strip shown while a cue is due, its words and the bar filled as the sack opens.
  Ref<GameObject> cue;
  Ref<Text> cueText;
  Ref<GameObject> progress;
  Ref<UiRect> progressFill;
  /// The sack hint's hand, moved along the rub.
  Ref<UiRect> pouchHintHand;
  /// The sticks hint's hand, anchored at the canvas's bottom-left corner with its pivot on the
  /// fingertip: moved from the pile upwards.
  Ref<UiRect> woodHintHand;

  void update() override;

  /// The words the sticks' cue shows with `placed` of `total` sticks down and none pushed.
  static std::string sticksWanted(size_t placed, size_t total);
  /// The words while a stick is pushed, with `placed` of `total` down: the sticks after it.
  static std::string sticksAfterThisOne(size_t placed, size_t total);

 private:
  void rubTheHand();
  void pushTheHand();
  /// The step a hint was seen for, so that a cue follows only a hint that has been shown.
  LevelState taughtStep_ = LevelState::None;
  float rubFor_ = 0.0f;
  float handRestX_ = 0.0f;
  bool handRestKnown_ = false;
  float pushFor_ = 0.0f;
};

}  // namespace ember::game
