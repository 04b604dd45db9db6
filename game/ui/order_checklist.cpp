#include "game/ui/order_checklist.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "game/core/food_book.h"
#include "game/kitchen/food_placement_point.h"
#include "game/kitchen/grill_food.h"
#include "game/kitchen/grill_wood.h"

namespace ember::game {

namespace {

GameObject* childNamed(GameObject& parent, const std::string& name) {
  for (Transform* child : parent.transform().children())
    if (child->gameObject().name() == name) return &child->gameObject();
  return nullptr;
}

}  // namespace

std::string OrderChecklist::rowText(std::string_view words, long count) {
  return count > 1 ? std::to_string(count) + " \u00d7 " + std::string(words) : std::string(words);
}

void OrderChecklist::update() {
  const LevelProgress* level = levelManager.get();
  if (!level) return;
  std::vector<FoodType> ordered;
  if (level->levelRecepie()) ordered = level->levelRecepie()->foodType;
  std::vector<FoodType> kinds;
  for (FoodType kind : ordered)
    if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) kinds.push_back(kind);
  std::vector<FoodType> onBoard;
  if (const GrillWood* board = grillWoodManager.get())
    for (const auto& slot : board->foodPlacementPoints)
      if (const GrillFood* food = slot ? slot->food.get() : nullptr; food && !slot->isEmpty)
        onBoard.push_back(food->foodType);

  for (size_t i = 0; i < rows.size(); ++i) {
    GameObject* row = rows[i].get();
    if (!row) continue;
    row->setActive(i < kinds.size());
    if (i >= kinds.size()) continue;
    const long wanted = std::count(ordered.begin(), ordered.end(), kinds[i]);
    const long taken = std::count(onBoard.begin(), onBoard.end(), kinds[i]);
    if (GameObject* name = childNamed(*row, "Name"))
      if (Text* text = name->getComponent<Text>())
        text->text = rowText(foodBook ? foodBook->words(kinds[i]) : std::string_view("Food"), wanted);
    if (GameObject* tick = childNamed(*row, "Tick")) tick->setActive(taken >= wanted);
  }
}

}  // namespace ember::game
