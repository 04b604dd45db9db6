#pragma once
// The order panel's checklist: one row per kind of food the current order lists (with how many
// when more than one), each ticked off once the board holds that many. Rows beyond the order's
// kinds are hidden. It only reads the level; the words are the foods' records'.
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "game/core/face_ref.h"
#include "game/core/level_progress.h"
#include "game/core/vocabulary.h"

namespace ember::game {

class FoodBook;
class GrillWood;

class OrderChecklist : public Component {
 public:
  /// The level whose order the rows list.
  FaceRef<LevelProgress> levelManager;
  /// The board whose products tick the rows off.
  Ref<GrillWood> grillWoodManager;
  /// Says each kind in words.
  Ref<FoodBook> foodBook;
  /// The rows, top to bottom: each has a child "Name" with a Text and a child "Tick".
  std::vector<Ref<GameObject>> rows;

  void update() override;

  /// The words of a row: "Pepper", or "2 × Pepper" when the order lists two.
  static std::string rowText(std::string_view words, long count);
};

}  // namespace ember::game
