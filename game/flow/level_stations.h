#pragma once
// The stations a level is played on, as the scene wires them to the level manager, and what
// the level tells several of them at once: the order of the level, the hints to hide, the
// board and grill to clear, the fire's stations to set back for a renewal.
#include <string>

#include "engine/data/prefab_ref.h"
#include "engine/scene/object.h"
#include "game/core/so_recepie.h"

namespace ember::game {

class CameraManager;
class Grill;
class Pouch;
class FireWoodManager;
class MatchBox;
class Hand;
class GrillWood;
class CustomerManager;
class Customer;
class Fridge;
class GrillFood;
class InGameUIController;
class EndGameController;
class ServeReward;

struct LevelStations {
  Ref<CameraManager> cameraManager;
  Ref<Grill> grillManager;
  Ref<Pouch> pouchManager;
  Ref<FireWoodManager> fireWoodManager;
  Ref<MatchBox> matchBoxManager;
  Ref<Hand> fanManager;
  Ref<GrillWood> grillWoodManager;
  Ref<CustomerManager> customerManager;
  Ref<Fridge> fridgeManager;
  /// Template of the food that lies on the board at the first play.
  PrefabRef<GrillFood> startingFood;
  Ref<InGameUIController> inGameUIController;
  Ref<EndGameController> endGamemanager;
  /// The look of a serve as it is judged; none: the judgement shows only the customer's reaction.
  Ref<ServeReward> serveReward;

  /// The customer of the line being served; null without a line or a customer.
  Customer* currentCustomer() const;
  /// The order panel and the fridge take `recepie`.
  void setRecepie(const RecepieRef& recepie);
  /// Every fire hint goes.
  void hideHints();
  /// The fridge's controls and the order panel go once the picking is done.
  void closePicking();
  /// The foods left on the grill and the board go, and the end-of-level screen with them.
  void clearForNextLevel();
  /// The grill's fire goes out, and the hand, the pouch and the matchbox start over.
  void resetFireStations();
  /// A copy of the starting food under the board's second slot, at the template's local
  /// placement; the copy takes the slot itself before its first frame. `owner` names the
  /// level manager in the error line when the scene lacks the food or the slot.
  void placeStartingFood(const std::string& owner);
};

}  // namespace ember::game
