/*
 * Describes the core data to the registry: first the enumerations with their spellings, then the
 * order, level and way point records, then the GameManager component. The record checks catch
 * orders and levels that could not be played or judged properly.
 */
#include "engine/data/registry.h"
#include "game/core/game_manager.h"
#include "game/core/level.h"
#include "game/core/so_recepie.h"
#include "game/core/vocabulary.h"
#include "game/core/way_point.h"

namespace ember::game {

void registerCoreTypes(Registry& registry) {
  // The names tables come from vocabulary.h, so a new enumerator has to be added to its table
  // there before data can spell it.
  registry.enumeration("FoodType", foodTypeNames);
  registry.enumeration("CookStatus", cookStatusNames);
  registry.enumeration("FoodCategory", foodCategoryNames);
  registry.enumeration("PlacementSurface", placementSurfaceNames);
  registry.enumeration("PositionType", positionTypeNames);
  registry.enumeration("EndGameFeedback", endGameFeedbackNames);
  registry.enumeration("CameraState", cameraStateNames);

  // Just the food list and the doneness are checked; an order without a picture or without its two
  // object references passes.
  registry.record<SO_Recepie>("SO_Recepie")
      .field("foodType", &SO_Recepie::foodType)
      .field("foodCookStatus", &SO_Recepie::foodCookStatus)
      .field("recepieImage", &SO_Recepie::recepieImage)
      .field("recepieTransform", &SO_Recepie::recepieTransform)
      .field("happinessTransform", &SO_Recepie::happinessTransform)
      .check([](const SO_Recepie& order, Checker& checker) {
        // foodType holds one entry per piece, so two steaks are meat listed twice, and an empty
        // list would ask for nothing.
        if (order.foodType.empty()) checker.fail("foodType", "an order lists at least one piece");
        // The judgement finds a raw main food not cooked before it compares the doneness.
        if (order.foodCookStatus == CookStatus::notCooked)
          checker.fail("foodCookStatus",
                       "an order cannot ask for notCooked: a raw main food is judged not cooked, so the plate "
                       "earns one star whatever is served; ask for rare, medium or wellDone");
      });
  registry.record<Level>("Level")
      .field("levelRecepie", &Level::levelRecepie)
      .field("earnedMoney", &Level::earnedMoney)
      .check([](const Level& level, Checker& checker) {
        // earnedMoney has no check here, so zero and negative rewards are accepted.
        if (!level.levelRecepie) checker.fail("levelRecepie", "every level names its order");
      });
  registry.record<WayPoint>("WayPoint")
      .field("pointTransform", &WayPoint::pointTransform)
      .field("moveSpeed", &WayPoint::moveSpeed);

  // playerData is not a field because awake() fills it from the store.
  registry.component<GameManager>("GameManager")
      .field("gameUIController", &GameManager::gameUIController)
      .method("NextLevel", &GameManager::NextLevel);
}

}  // namespace ember::game
