/*
 * Declares the core enumerations, records and components to the registry, so data can name their
 * values and fields. The checks attached to the records and to the food book report content that
 * would load but could not be played or looked up properly. They only report through the Checker
 * and change nothing, so one object can gather several faults.
 */
#include "engine/data/registry.h"
#include "game/core/face_ref_codec.h"
#include "game/core/food_book.h"
#include "game/core/food_record.h"
#include "game/core/game_manager.h"
#include "game/core/level.h"
#include "game/core/so_recepie.h"
#include "game/core/vocabulary.h"
#include "game/core/way_point.h"

namespace ember::game {

void registerCoreTypes(Registry& registry) {
  registry.enumeration("FoodType", foodTypeNames);
  registry.enumeration("CookStatus", cookStatusNames);
  registry.enumeration("FoodCategory", foodCategoryNames);
  registry.enumeration("PlacementSurface", placementSurfaceNames);
  registry.enumeration("PositionType", positionTypeNames);
  registry.enumeration("EndGameFeedback", endGameFeedbackNames);
  registry.enumeration("CameraState", cameraStateNames);

  registry.record<SO_Recepie>("SO_Recepie")
      .field("foodType", &SO_Recepie::foodType)
      .field("foodCookStatus", &SO_Recepie::foodCookStatus)
      .field("recepieImage", &SO_Recepie::recepieImage)
      .field("recepieTransform", &SO_Recepie::recepieTransform)
      .field("happinessTransform", &SO_Recepie::happinessTransform)
      .check([](const SO_Recepie& order, Checker& checker) {
        if (order.foodType.empty()) checker.fail("foodType", "an order lists at least one piece");
        // The judgement finds a raw main food not cooked before it compares the doneness.
        if (order.foodCookStatus == CookStatus::notCooked)
          checker.fail("foodCookStatus",
                       "an order cannot ask for notCooked: a raw main food is judged not cooked, so the plate "
                       "earns one star whatever is served; ask for rare, medium or wellDone");
      });
  registry.record<FoodRecord>("FoodRecord")
      .field("foodType", &FoodRecord::foodType)
      .field("foodCategory", &FoodRecord::foodCategory)
      .field("words", &FoodRecord::words)
      .check([](const FoodRecord& food, Checker& checker) {
        // none is the member's default, so this also catches a record that leaves the field out;
        // the category check below works the same way.
        if (food.foodType == FoodType::none) checker.fail("foodType", "must name the kind of food");
        if (food.foodCategory == FoodCategory::none) checker.fail("foodCategory", "must be mainFood or sideFood");
        // FoodBook::words falls back to "Food" only when the record is missing, so empty words
        // would reach the player as an empty name.
        if (food.words.empty()) checker.fail("words", "must say the food as the player says it");
      });
  registry.record<Level>("Level")
      .field("levelRecepie", &Level::levelRecepie)
      .field("earnedMoney", &Level::earnedMoney)
      .check([](const Level& level, Checker& checker) {
        if (!level.levelRecepie) checker.fail("levelRecepie", "every level names its order");
      });
  registry.record<WayPoint>("WayPoint")
      .field("pointTransform", &WayPoint::pointTransform)
      .field("moveSpeed", &WayPoint::moveSpeed);

  registry.component<FoodBook>("FoodBook")
      .field("foods", &FoodBook::foods)
      .check([](const FoodBook& book, Checker& checker) {
        // FoodBook::find returns the first record of a kind, so a second one would be silently
        // ignored; hence duplicates are faults.
        for (size_t i = 0; i < book.foods.size(); ++i) {
          // A null entry is reported once and skipped, since the comparison below dereferences
          // entry i.
          if (!book.foods[i]) {
            checker.fail("foods", "entry " + std::to_string(i) + " names no food record");
            continue;
          }
          // Looking only at earlier entries reports each pair once and never compares an entry
          // with itself: three records of one kind at 0, 1 and 2 give the pairs 0-1, 0-2 and 1-2.
          // Earlier null entries have had their own fault, so they are passed over here.
          for (size_t j = 0; j < i; ++j)
            if (book.foods[j] && book.foods[j]->foodType == book.foods[i]->foodType)
              checker.fail("foods", "entries " + std::to_string(j) + " and " + std::to_string(i) +
                                        " are both records of " + std::string(valueName(book.foods[i]->foodType)));
        }
      });
  // playerData is no field here: awake() fills it from the saved record. The controls' field is a
  // FaceRef, read by the codec in face_ref_codec.h.
  registry.component<GameManager>("GameManager")
      .field("gameUIController", &GameManager::gameUIController)
      .method("NextLevel", &GameManager::NextLevel);
}

}  // namespace ember::game
