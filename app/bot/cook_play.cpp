#include "app/bot/cook_play.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "app/bot/finger.h"
#include "app/bot/plate_plan.h"
#include "app/bot/scene_view.h"
#include "game/customers/customer.h"
#include "game/customers/customer_manager.h"
#include "game/flow/level_manager.h"
#include "game/kitchen/cook_thresholds.h"
#include "game/kitchen/food_placement_point.h"
#include "game/kitchen/grid.h"
#include "game/kitchen/grill.h"
#include "game/kitchen/grill_food.h"
#include "game/kitchen/grill_wood.h"
#include "game/kitchen/plate.h"

namespace ember::app {

using game::FoodPlacementPoint;
using game::GrillFood;

namespace {

/// The carry ray passes 10 px above the finger: aim that much lower where a food is put down.
/// The pick ray goes through the finger itself.
constexpr glm::vec2 kRayLift{0.0f, 10.0f};

struct Table {
  std::vector<FoodPlacementPoint*> board, grill, plate;
};

Table tableOf(game::LevelManager& lm) {
  Table t;
  auto add = [](std::vector<FoodPlacementPoint*>& out, const std::vector<Ref<FoodPlacementPoint>>& points) {
    for (const auto& p : points)
      if (p) out.push_back(p.get());
  };
  if (game::GrillWood* board = lm.grillWoodManager.get()) add(t.board, board->foodPlacementPoints);
  if (game::Grill* grill = lm.grillManager.get())
    if (game::Grid* grid = grill->currentGrid.get()) add(t.grill, grid->placementPoints);
  if (game::CustomerManager* line = lm.customerManager.get())
    if (game::Customer* customer = line->CurrentCustomer())
      if (game::Plate* plate = customer->plate.get()) add(t.plate, plate->placementPoints);
  return t;
}

FoodPlacementPoint* emptySlot(const std::vector<FoodPlacementPoint*>& points, game::FoodType kind) {
  for (FoodPlacementPoint* p : points)
    if (p->isEmpty && (p->foodType == game::FoodType::none || p->foodType == kind)) return p;
  return nullptr;
}

float cookingSideAmount(const GrillFood& f) {
  return f.currentCookSide == GrillFood::CookSide::front ? f.frontCookAmount : f.backCookAmount;
}
float restingSideAmount(const GrillFood& f) {
  return f.currentCookSide == GrillFood::CookSide::front ? f.backCookAmount : f.frontCookAmount;
}

}  // namespace

bool CookPlay::cooking() {
  const game::LevelManager* lm = view_.levelManager();
  return lm && game::playerWorksAt(lm->currentLevelState, game::LevelStation::grill);
}

BotTask CookPlay::cookAndServe(const PlatePlan& plan) {
  if (game::LevelManager* lm = view_.levelManager(); lm && lm->grillWoodManager)
    co_await settle(Ref<GameObject>(&lm->grillWoodManager->gameObject()));
  while (cooking()) {
    const Table t = tableOf(*view_.levelManager());
    Ref<GrillFood> food;
    Ref<FoodPlacementPoint> to;
    bool flip = false;
    // Most urgent first: a side that is done on the grill.
    for (FoodPlacementPoint* slot : t.grill) {
      GrillFood* f = slot->food.get();
      if (slot->isEmpty || !f || f->isPicked || cookingSideAmount(*f) < plan.sideTarget(*f)) continue;
      food = Ref<GrillFood>(f);
      if (plan.turnOver && restingSideAmount(*f) < game::cook_thresholds::rareFrom)
        flip = true;
      else
        to = Ref<FoodPlacementPoint>(emptySlot(t.plate, f->foodType));
      break;
    }
    // Then a food waiting on the board: a main food to the grill, a side food to the plate.
    if (!food)
      for (FoodPlacementPoint* slot : t.board) {
        GrillFood* f = slot->food.get();
        if (slot->isEmpty || !f || f->isPicked || !f->isInputRunning) continue;
        const bool main = f->foodCategory == game::FoodCategory::mainFood;
        FoodPlacementPoint* dest = emptySlot(main ? t.grill : t.plate, f->foodType);
        if (!dest) continue;
        food = Ref<GrillFood>(f);
        to = Ref<FoodPlacementPoint>(dest);
        break;
      }
    if (food && flip)
      co_await turnOver(food);
    else if (food && to)
      co_await carry(food, to);
    co_await BotTask::frames(1);
  }
  co_await finger_.lift();
}

BotTask CookPlay::carry(Ref<GrillFood> food, Ref<FoodPlacementPoint> target) {
  for (int attempt = 0; attempt < 3 && food && target; ++attempt) {
    while (food && food->isPicked) co_await BotTask::frames(1);
    if (!food || !target || !target->isEmpty) co_return;
    const auto from = view_.screenPoint(food->gameObject());
    const auto to = view_.screenPointOver(target->transform().position(), food->movementAreaMask);
    if (!from || !to) co_return;
    // A little off the centre on later tries, in case a neighbour's collider is in the way.
    const glm::vec2 nudge = attempt == 0 ? glm::vec2(0.0f) : glm::vec2(attempt == 1 ? 6.0f : -6.0f, 4.0f);
    const float distance = glm::distance(*from, *to);
    const int frames = std::clamp(static_cast<int>(distance / 20.0f), 18, 48);
    co_await finger_.drag(*from, *to - kRayLift + nudge, frames);
    co_await BotTask::frames(2);
    const FoodPlacementPoint* now = food ? food->currentPlacementPoint.get() : nullptr;
    if (!now || now == target.get() || now->surface == target->surface) co_return;
  }
}

BotTask CookPlay::turnOver(Ref<GrillFood> food) {
  while (food && food->isPicked) co_await BotTask::frames(1);
  if (!food) co_return;
  const auto at = view_.screenPoint(food->gameObject());
  if (!at) co_return;
  const glm::vec2 p = *at;
  co_await finger_.drag(p, p + glm::vec2(0.0f, 8.0f), 10, false);
  co_await finger_.slide(p, 10);
  co_await finger_.lift();
  co_await BotTask::frames(2);
}

BotTask CookPlay::settle(Ref<GameObject> object) {
  // Approach moves start slowly: look for stillness only after the first 0.75 s.
  co_await BotTask::frames(45);
  std::optional<glm::vec2> last;
  int still = 0;
  for (int frame = 0; frame < 150 && object && still < 10; ++frame) {
    const auto now = view_.screenPoint(*object);
    still = now && last && glm::distance(*now, *last) < 0.1f ? still + 1 : 0;
    last = now;
    co_await BotTask::frames(1);
  }
}

}  // namespace ember::app
