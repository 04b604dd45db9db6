#include "game/ui/gesture_hints.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <sstream>
#include <vector>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/store/settings_store.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "game/core/game_manager.h"
#include "game/customers/customer.h"
#include "game/customers/customer_manager.h"
#include "game/kitchen/cook_thresholds.h"
#include "game/kitchen/food_look.h"
#include "game/kitchen/food_placement_point.h"
#include "game/kitchen/fridge.h"
#include "game/kitchen/fridge_box.h"
#include "game/kitchen/grid.h"
#include "game/kitchen/grill.h"
#include "game/kitchen/grill_food.h"
#include "game/kitchen/grill_wood.h"
#include "game/kitchen/plate.h"
#include "game/ui/in_game_ui_controller.h"
#include "game/ui/ui_button_controller.h"

namespace ember::game {

namespace {

using Gesture = GestureHints::Gesture;

constexpr std::array<Gesture, GestureHints::kGestureCount> kGestures = {
    Gesture::dragToGrill, Gesture::turnOver, Gesture::dragToPlate, Gesture::tapBox,
    Gesture::dragProduct, Gesture::letBoxGo, Gesture::unlock,      Gesture::pickComplete};

/// The hand's loop: it presses, moves (or taps), lifts and comes back.
constexpr float kPressTime = 0.3f, kMoveTime = 0.9f, kRestTime = 0.5f;
constexpr float kLoopTime = kPressTime + kMoveTime + kRestTime;
/// Screen pixels the hand sweeps up for the let-go swipe, as a share of the screen height.
constexpr float kSwipeShare = 0.22f;
/// Scene units past the presented box's side where the let-go swipe starts.
constexpr float kBesideBox = 0.1f;
/// How high the tapping hand lifts, as a share of the screen height.
constexpr float kTapLift = 0.02f;

/// The order of the level being played; null before there is one.
const RecepieRef& orderOf(const GestureHints& seen) {
  static const RecepieRef none;
  const LevelProgress* level = seen.levelManager.get();
  return level ? level->levelRecepie() : none;
}

/// A side under the food that has reached the order's doneness, with the other side still raw,
/// wants turning: the hint comes as the bar first says the order's word under it, so a newcomer
/// has the whole band to react. Well done has no end short of searing: its turn waits for the
/// point where the food's look starts to sear.
float turnWanted(const GestureHints& seen, const GrillFood& food) {
  const RecepieRef& recepie = orderOf(seen);
  const CookStatus wanted = recepie ? recepie->foodCookStatus : CookStatus::medium;
  if (wanted != CookStatus::wellDone) return cook_thresholds::band(wanted).from;
  const auto* look = food.gameObject().getComponent<FoodLook>();
  return cook_thresholds::aim(wanted, look ? look->charFrom : cook_thresholds::band(wanted).to);
}

std::vector<FoodPlacementPoint*> slotsOf(const std::vector<Ref<FoodPlacementPoint>>& points) {
  std::vector<FoodPlacementPoint*> out;
  for (const auto& p : points)
    if (FoodPlacementPoint* slot = p.get()) out.push_back(slot);
  return out;
}

FoodPlacementPoint* emptySlotFor(const std::vector<FoodPlacementPoint*>& slots, FoodType kind) {
  for (FoodPlacementPoint* slot : slots)
    if (slot->isEmpty && (slot->foodType == FoodType::none || slot->foodType == kind)) return slot;
  return nullptr;
}

const Grid* gridOf(const GestureHints& seen) {
  const Grill* grill = seen.grillManager.get();
  return grill ? grill->currentGrid.get() : nullptr;
}

std::vector<FoodPlacementPoint*> gridSlots(const GestureHints& seen) {
  const Grid* grid = gridOf(seen);
  return grid ? slotsOf(grid->placementPoints) : std::vector<FoodPlacementPoint*>{};
}

std::vector<FoodPlacementPoint*> boardSlots(const GestureHints& seen) {
  const GrillWood* board = seen.grillWoodManager.get();
  return board ? slotsOf(board->foodPlacementPoints) : std::vector<FoodPlacementPoint*>{};
}

std::vector<FoodPlacementPoint*> plateSlots(const GestureHints& seen) {
  const CustomerManager* line = seen.customerManager.get();
  const Customer* customer = line ? line->CurrentCustomer() : nullptr;
  const Plate* plate = customer ? customer->plate.get() : nullptr;
  return plate ? slotsOf(plate->placementPoints) : std::vector<FoodPlacementPoint*>{};
}

std::vector<GrillFood*> foodsIn(const std::vector<FoodPlacementPoint*>& slots) {
  std::vector<GrillFood*> out;
  for (FoodPlacementPoint* slot : slots)
    if (GrillFood* food = slot->food.get(); food && !slot->isEmpty) out.push_back(food);
  return out;
}

std::optional<glm::vec2> onScreen(const glm::vec3& world) {
  const Camera* camera = Camera::main();
  if (!camera) return std::nullopt;
  const glm::vec3 p = camera->worldToScreenPoint(world);
  if (p.z <= 0.0f) return std::nullopt;
  return glm::vec2(p);
}

/// A point of `control` at `across` of its width (0 its left edge, 1 its right) and half its height.
std::optional<glm::vec2> pointOf(const Component* control, float across = 0.5f) {
  if (!control) return std::nullopt;
  const auto* rect = control->gameObject().getComponent<UiRect>();
  std::array<glm::vec2, 4> corners;
  if (!rect || !rect->screenCorners(Input::screenWidth(), Input::screenHeight(), corners)) return std::nullopt;
  const glm::vec2 low = glm::min(corners[0], corners[2]), high = glm::max(corners[0], corners[2]);
  return glm::vec2(low.x + (high.x - low.x) * across, (low.y + high.y) * 0.5f);
}

/// How many of `kind` the order lists beyond those already on the board.
long stillWanted(const GestureHints& seen, FoodType kind) {
  const auto& recepie = orderOf(seen);
  if (!recepie) return 0;
  const auto ordered = std::count(recepie->foodType.begin(), recepie->foodType.end(), kind);
  long onBoard = 0;
  for (const GrillFood* food : foodsIn(boardSlots(seen)))
    if (food->foodType == kind) ++onBoard;
  return ordered - onBoard;
}

bool boardHoldsTheOrder(const GestureHints& seen) {
  const auto& recepie = orderOf(seen);
  if (!recepie) return false;
  return std::all_of(recepie->foodType.begin(), recepie->foodType.end(),
                     [&](FoodType kind) { return stillWanted(seen, kind) <= 0; });
}

float sideAmount(const GrillFood& f, bool cooking) {
  const bool front = (f.currentCookSide == GrillFood::CookSide::front) == cooking;
  return front ? f.frontCookAmount : f.backCookAmount;
}

}  // namespace

const char* GestureHints::nameOf(Gesture gesture) {
  switch (gesture) {
    case Gesture::dragToGrill: return "dragToGrill";
    case Gesture::turnOver: return "turnOver";
    case Gesture::dragToPlate: return "dragToPlate";
    case Gesture::tapBox: return "tapBox";
    case Gesture::dragProduct: return "dragProduct";
    case Gesture::letBoxGo: return "letBoxGo";
    case Gesture::unlock: return "unlock";
    case Gesture::pickComplete: return "pickComplete";
  }
  return "";
}

glm::vec3 GestureHints::besideBox(const FridgeBox& box) {
  const BoxCollider* collider = box.boxCollider.get();
  const float halfWidth = collider ? 0.5f * collider->size.x * box.transform().lossyScale().x : 0.0f;
  return box.transform().position() + box.transform().right() * (halfWidth + kBesideBox);
}

Ref<GameObject>& GestureHints::hintOf(Gesture gesture) {
  switch (gesture) {
    case Gesture::dragToGrill: return dragToGrillHint;
    case Gesture::turnOver: return turnOverHint;
    case Gesture::dragToPlate: return dragToPlateHint;
    case Gesture::tapBox: return tapBoxHint;
    case Gesture::dragProduct: return dragProductHint;
    case Gesture::letBoxGo: return letBoxGoHint;
    case Gesture::unlock: return unlockHint;
    case Gesture::pickComplete: return pickCompleteHint;
  }
  return dragToGrillHint;
}

void GestureHints::awake() {
  const std::optional<std::string> stored = SettingsStore::current().get(kSettingsKey);
  if (stored) {
    std::stringstream names(*stored);
    for (std::string name; std::getline(names, name, ',');)
      for (Gesture g : kGestures)
        if (name == nameOf(g)) learned_.insert(g);
  } else if (const GameManager* manager = GameManager::instance.get();
             manager && manager->playerData.currentLevelIndex > 0) {
    learned_.insert(kGestures.begin(), kGestures.end());
  }
  for (Gesture g : kGestures)
    if (GameObject* hint = hintOf(g).get()) hint->setActive(false);
}

void GestureHints::learn(Gesture gesture) {
  if (!learned_.insert(gesture).second) return;
  std::string names;
  for (Gesture g : kGestures)
    if (learned(g)) names += (names.empty() ? "" : ",") + std::string(nameOf(g));
  SettingsStore::current().set(kSettingsKey, names);
}

void GestureHints::update() {
  if (!levelManager) return;
  observe();
  Motion motion;
  const bool wanted = !Input::pointerHeld() && choose(motion);
  show(wanted ? &motion : nullptr);
}

// What the player has just done, read from the stations' state.
void GestureHints::observe() {
  const LevelState state = levelManager->levelState();
  const bool picking = playerWorksAt(state, LevelStation::fridge);
  const Fridge* fridge = fridgeManager.get();
  const bool boxChosen = fridge && fridge->selectedBox;

  if (picking) {
    if (boxChosen) learn(Gesture::tapBox);
    if (boxWasChosen_ && !boxChosen) learn(Gesture::letBoxGo);
    const size_t onBoard = foodsIn(boardSlots(*this)).size();
    if (previousState_ == state && onBoard > boardCount_) learn(Gesture::dragProduct);
    boardCount_ = onBoard;
  }
  // Pick complete is the one way out of the fridge's task.
  if (previousState_ && playerWorksAt(*previousState_, LevelStation::fridge) && !picking) learn(Gesture::pickComplete);
  if (fridge) {
    std::set<uint64_t> locked;
    for (const auto& box : fridge->fridgeBoxes)
      if (box && box->isLocked) locked.insert(box->id().key());
    for (uint64_t key : lockedBoxes_)
      if (!locked.count(key)) learn(Gesture::unlock);
    lockedBoxes_ = std::move(locked);
  }

  for (const GrillSides::Lying& lying : grillSides_.look(gridOf(*this))) {
    learn(Gesture::dragToGrill);
    if (lying.turned) learn(Gesture::turnOver);
  }
  for (const GrillFood* food : foodsIn(plateSlots(*this)))
    if (!food->isPicked) learn(Gesture::dragToPlate);

  boxWasChosen_ = boxChosen;
  previousState_ = state;
}

bool GestureHints::choose(Motion& motion) const {
  const LevelState state = levelManager->levelState();
  if (playerWorksAt(state, LevelStation::grill)) return chooseWhileCooking(motion);
  if (playerWorksAt(state, LevelStation::fridge)) return chooseInFridge(motion);
  return false;
}

bool GestureHints::chooseWhileCooking(Motion& motion) const {
  const std::vector<FoodPlacementPoint*> grill = gridSlots(*this), board = boardSlots(*this), plate = plateSlots(*this);
  // A side that is browning while the other is raw: the most urgent.
  if (!learned(Gesture::turnOver))
    for (const GrillFood* food : foodsIn(grill))
      if (food->isOnGrill && !food->isPicked && sideAmount(*food, true) >= turnWanted(*this, *food) &&
          sideAmount(*food, false) < cook_thresholds::rareFrom)
        if (auto at = onScreen(food->transform().position())) {
          motion = {Gesture::turnOver, *at, *at, false};
          return true;
        }
  if (!learned(Gesture::dragToGrill))
    for (const GrillFood* food : foodsIn(board)) {
      if (food->foodCategory != FoodCategory::mainFood || !food->isInputRunning) continue;
      const FoodPlacementPoint* to = emptySlotFor(grill, food->foodType);
      const auto from = onScreen(food->transform().position());
      const auto there = to ? onScreen(to->transform().position()) : std::nullopt;
      if (from && there) {
        motion = {Gesture::dragToGrill, *from, *there, true};
        return true;
      }
    }
  if (!learned(Gesture::dragToPlate)) {
    const auto& recepie = orderOf(*this);
    const CookStatus wanted = recepie ? recepie->foodCookStatus : CookStatus::medium;
    std::vector<const GrillFood*> ready;
    for (const GrillFood* food : foodsIn(grill))
      if (!food->isPicked && (food->cookStatus == wanted || food->cookStatus == CookStatus::wellDone))
        ready.push_back(food);
    for (const GrillFood* food : foodsIn(board))
      if (food->foodCategory == FoodCategory::sideFood && food->isInputRunning) ready.push_back(food);
    for (const GrillFood* food : ready) {
      const FoodPlacementPoint* to = emptySlotFor(plate, food->foodType);
      const auto from = onScreen(food->transform().position());
      const auto there = to ? onScreen(to->transform().position()) : std::nullopt;
      if (from && there) {
        motion = {Gesture::dragToPlate, *from, *there, true};
        return true;
      }
    }
  }
  return false;
}

bool GestureHints::chooseInFridge(Motion& motion) const {
  const Fridge* fridge = fridgeManager.get();
  const InGameUIController* ui = inGameUIController.get();
  if (!fridge || !ui) return false;
  if (const FridgeBox* box = fridge->selectedBox.get()) {
    if (box->isLocked) {
      const GameManager* manager = GameManager::instance.get();
      const bool affordable = manager && manager->playerData.moneyAmount >= box->unlockCost;
      if (!learned(Gesture::unlock) && affordable && ui->IsUnlockButtonActive())
        // Off to the side, so that the hand leaves the cost in the middle in sight.
        if (auto at = pointOf(ui->unlockBoxButton.get(), 0.8f)) {
          motion = {Gesture::unlock, *at, *at, false};
          return true;
        }
    } else if (!learned(Gesture::dragProduct) && stillWanted(*this, box->FridgeBoxFoodType()) > 0) {
      const FoodPlacementPoint* to = emptySlotFor(boardSlots(*this), box->FridgeBoxFoodType());
      for (const GrillFood* food : foodsIn(slotsOf(box->fppList))) {
        const auto from = food->isInputRunning ? onScreen(food->transform().position()) : std::nullopt;
        const auto there = to ? onScreen(to->transform().position()) : std::nullopt;
        if (from && there) {
          motion = {Gesture::dragProduct, *from, *there, true};
          return true;
        }
      }
      return false;  // the products are still on their way forward
    }
    if (const auto from = onScreen(besideBox(*box)); !learned(Gesture::letBoxGo) && from) {
      const glm::vec2 up(0.0f, kSwipeShare * static_cast<float>(Input::screenHeight()));
      motion = {Gesture::letBoxGo, *from, *from + up, true};
      return true;
    }
    return false;
  }
  if (boardHoldsTheOrder(*this)) {
    if (!learned(Gesture::pickComplete) && ui->IsNextButtonActive())
      if (auto at = pointOf(ui->pickCompleteButton.get())) {
        motion = {Gesture::pickComplete, *at, *at, false};
        return true;
      }
    return false;
  }
  if (learned(Gesture::tapBox)) return false;
  // A box the order still needs, an open one first.
  const FridgeBox* best = nullptr;
  for (const auto& ref : fridge->fridgeBoxes) {
    const FridgeBox* box = ref.get();
    if (!box || stillWanted(*this, box->FridgeBoxFoodType()) <= 0) continue;
    if (!best || (best->isLocked && !box->isLocked)) best = box;
  }
  if (!best) return false;
  const auto at = onScreen(best->transform().position());
  if (!at) return false;
  motion = {Gesture::tapBox, *at, *at, false};
  return true;
}

void GestureHints::show(const Motion* motion) {
  GameObject* wanted = motion ? hintOf(motion->gesture).get() : nullptr;
  if (shown_.get() != wanted) {
    if (GameObject* old = shown_.get()) old->setActive(false);
    shown_ = Ref<GameObject>(wanted);
    shownFor_ = 0.0f;
    if (wanted) wanted->setActive(true);
  } else {
    shownFor_ += Time::deltaTime();
  }
  if (wanted) moveHand(*wanted, *motion);
}

// The hand presses, moves along the drag and lifts, or taps twice; in a loop.
void GestureHints::moveHand(GameObject& hint, const Motion& motion) {
  GameObject* hand = nullptr;
  for (Transform* child : hint.transform().children())
    if (child->gameObject().name() == "Hand") hand = &child->gameObject();
  UiRect* rect = hand ? hand->getComponent<UiRect>() : nullptr;
  const Canvas* canvas = rect ? rect->canvas() : nullptr;
  if (!rect || !canvas) return;
  const auto width = static_cast<float>(Input::screenWidth()), height = static_cast<float>(Input::screenHeight());
  const float scale = canvas->scaleFactor(width, height);
  if (scale <= 0.0f) return;

  const float t = std::fmod(shownFor_, kLoopTime);
  glm::vec2 at = motion.from;
  if (motion.moves) {
    const float s = std::clamp((t - kPressTime) / kMoveTime, 0.0f, 1.0f);
    at = motion.from + (motion.to - motion.from) * (s * s * (3.0f - 2.0f * s));
  } else {
    // Two taps per loop: the fingertip comes down on the point and lifts off it.
    const float tap = std::fmod(t, kLoopTime * 0.5f) / (kLoopTime * 0.5f);
    at.y += kTapLift * height * std::abs(std::cos(3.14159265f * tap));
  }
  rect->anchoredPosition = at / scale;
}

}  // namespace ember::game
