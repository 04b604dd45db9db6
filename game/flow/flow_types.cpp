#include "engine/data/registry.h"
#include "game/camera/camera_manager.h"
#include "game/customers/customer.h"
#include "game/customers/customer_manager.h"
#include "game/flow/level_manager.h"
#include "game/kitchen/fridge.h"
#include "game/kitchen/grill.h"
#include "game/kitchen/grill_food.h"
#include "game/kitchen/grill_wood.h"
#include "game/stations/fire_wood_manager.h"
#include "game/stations/hand.h"
#include "game/stations/match_box.h"
#include "game/stations/pouch.h"
#include "game/ui/end_game_controller.h"
#include "game/ui/in_game_ui_controller.h"
#include "game/ui/serve_reward.h"

namespace ember::game {

void registerFlowTypes(Registry& registry) {
  registry.component<LevelManager>("LevelManager")
      .field("cameraManager", &LevelManager::cameraManager)
      .field("grillManager", &LevelManager::grillManager)
      .field("pouchManager", &LevelManager::pouchManager)
      .field("fireWoodManager", &LevelManager::fireWoodManager)
      .field("matchBoxManager", &LevelManager::matchBoxManager)
      .field("fanManager", &LevelManager::fanManager)
      .field("grillWoodManager", &LevelManager::grillWoodManager)
      .field("customerManager", &LevelManager::customerManager)
      .field("fridgeManager", &LevelManager::fridgeManager)
      .field("startingFood", &LevelManager::startingFood)
      .field("inGameUIController", &LevelManager::inGameUIController)
      .field("endGamemanager", &LevelManager::endGamemanager)
      .field("serveReward", &LevelManager::serveReward)
      .field("refreshGrillOnEachlevel", &LevelManager::refreshGrillOnEachlevel)
      .field("currentPlayedLevelCount", &LevelManager::currentPlayedLevelCount)
      .field("levels", &LevelManager::levels)
      .method("StartLevel", &LevelManager::StartLevel)
      .method("PickCompleted", &LevelManager::PickCompleted)
      .method("NextLevel", &LevelManager::NextLevel)
      .check([](const LevelManager& manager, Checker& checker) {
        if (manager.levels.empty()) checker.fail("levels", "the level list holds at least one entry");
      });
}

}  // namespace ember::game
