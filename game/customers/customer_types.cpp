#include "engine/anim/animator.h"
#include "engine/data/registry.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/customers/customer.h"
#include "game/customers/customer_feedback.h"
#include "game/customers/customer_manager.h"
#include "game/customers/ui_look_at.h"
#include "game/kitchen/plate.h"

namespace ember::game {

namespace {

void requireLines(const std::vector<CustomerFeedback>& lines, const char* field, Checker& checker) {
  if (lines.empty()) checker.fail(field, "needs at least one feedback line; every verdict shows one");
}

}  // namespace

void registerCustomerTypes(Registry& registry) {
  registry.record<CustomerFeedback>("CustomerFeedback")
      .field("text", &CustomerFeedback::text)
      .field("emoji", &CustomerFeedback::emoji)
      .check([](const CustomerFeedback& line, Checker& checker) {
        if (!line.emoji) checker.fail("emoji", "name the emoji prefab shown with this line");
      });

  registry.component<Customer>("Customer")
      .field("recepieDisplay", &Customer::recepieDisplay)
      .field("recepieText", &Customer::recepieText)
      .field("emojiSpawnPoint", &Customer::emojiSpawnPoint)
      .field("feedbackText", &Customer::feedbackText)
      .field("movementSpeed", &Customer::movementSpeed)
      .field("lookatSpeed", &Customer::lookatSpeed)
      .field("foodDetectionDistance", &Customer::foodDetectionDistance)
      .field("plate", &Customer::plate)
      .field("foodDetectionMask", &Customer::foodDetectionMask)
      .field("perfectFeedbacks", &Customer::perfectFeedbacks)
      .field("noMainFoodFeedback", &Customer::noMainFoodFeedback)
      .field("rawMainFoodFeedback", &Customer::rawMainFoodFeedback)
      .field("wrongCookedMainFoodFeedback", &Customer::wrongCookedMainFoodFeedback)
      .field("missingSideFoodFeedback", &Customer::missingSideFoodFeedback)
      .field("wrongSideFoodFeedback", &Customer::wrongSideFoodFeedback)
      .check([](const Customer& customer, Checker& checker) {
        if (!customer.recepieDisplay) checker.fail("recepieDisplay", "name the Image that shows the order");
        if (!customer.recepieText) checker.fail("recepieText", "name the Text that shows the doneness");
        if (!customer.emojiSpawnPoint) checker.fail("emojiSpawnPoint", "name the object the emoji appears under");
        if (!customer.feedbackText) checker.fail("feedbackText", "name the Text that shows the feedback line");
        if (!(customer.movementSpeed > 0.0f)) checker.fail("movementSpeed", "must be above 0 or no walk arrives");
        if (!(customer.foodDetectionDistance >= 0.0f)) checker.fail("foodDetectionDistance", "must not be negative");
        if (!customer.plate) checker.fail("plate", "name the Plate this customer holds");
        if (!customer.gameObject().getComponent<Animator>())
          checker.fail("customerAnimator", "put an Animator on the customer's object");
        requireLines(customer.perfectFeedbacks, "perfectFeedbacks", checker);
        requireLines(customer.noMainFoodFeedback, "noMainFoodFeedback", checker);
        requireLines(customer.rawMainFoodFeedback, "rawMainFoodFeedback", checker);
        requireLines(customer.wrongCookedMainFoodFeedback, "wrongCookedMainFoodFeedback", checker);
        requireLines(customer.missingSideFoodFeedback, "missingSideFoodFeedback", checker);
        requireLines(customer.wrongSideFoodFeedback, "wrongSideFoodFeedback", checker);
      });

  registry.component<CustomerManager>("CustomerManager")
      .field("customerStartPoint", &CustomerManager::customerStartPoint)
      .field("customerTakeFoodPoint", &CustomerManager::customerTakeFoodPoint)
      .field("customerOutOfScenePoint", &CustomerManager::customerOutOfScenePoint)
      .field("customerList", &CustomerManager::customerList)
      .check([](const CustomerManager& line, Checker& checker) {
        if (!line.customerStartPoint) checker.fail("customerStartPoint", "name where customers are placed when reset");
        if (!line.customerTakeFoodPoint) checker.fail("customerTakeFoodPoint", "name the serving position");
        if (line.customerList.empty()) checker.fail("customerList", "needs at least one customer; one is sent each level");
        for (size_t i = 0; i < line.customerList.size(); ++i)
          if (!line.customerList[i])
            checker.fail("customerList[" + std::to_string(i) + "]", "name a Customer component");
      });

  registry.component<UILookAt>("UILookAt");
}

}  // namespace ember::game
