#include "app/bot/fire_play.h"

#include <glm/geometric.hpp>

#include "app/bot/finger.h"
#include "app/bot/scene_view.h"
#include "engine/physics/collider.h"
#include "game/flow/level_manager.h"
#include "game/stations/fire_wood.h"
#include "game/stations/fire_wood_manager.h"
#include "game/stations/hand.h"
#include "game/stations/match.h"
#include "game/stations/match_box.h"
#include "game/stations/pouch.h"

namespace ember::app {

using game::LevelStation;

bool FirePlay::atWork(LevelStation station) {
  const game::LevelManager* lm = view_.levelManager();
  return lm && game::playerWorksAt(lm->currentLevelState, station);
}

namespace {

/// The pouch is close enough to its opening point to listen (its entry overshoots a little
/// and never snaps, so "at" means within a tenth of the way in).
bool pouchWaits(const game::Pouch& pouch) {
  const GameObject* base = pouch.pouchBaseObject.get();
  const GameObject* open = pouch.pouchOpenningPoint.pointTransform.get();
  const GameObject* start = pouch.pouchStartPoint.pointTransform.get();
  if (!base || !open) return false;
  const float way = start ? glm::distance(start->transform().localPosition(), open->transform().localPosition()) : 1.0f;
  return glm::distance(base->transform().localPosition(), open->transform().localPosition()) <= 0.1f * way + 1e-3f;
}

}  // namespace

BotTask FirePlay::rubPouch() {
  while (atWork(LevelStation::pouch)) {
    const game::Pouch* pouch = view_.levelManager()->pouchManager.get();
    if (!pouch || !pouchWaits(*pouch)) {
      co_await BotTask::frames(1);
      continue;
    }
    // Eight strokes of 160 px, 40 px a frame: 1280 px of sideways movement in about half a second.
    const glm::vec2 size = view_.screenSize();
    glm::vec2 at = view_.screenPoint(*pouch->pouchBaseObject).value_or(size * 0.5f);
    at.x = glm::clamp(at.x, 100.0f, size.x - 100.0f);
    finger_.press(at);
    co_await BotTask::frames(1);
    for (int stroke = 0; stroke < 8 && atWork(LevelStation::pouch); ++stroke)
      co_await finger_.slide(at + glm::vec2(stroke % 2 == 0 ? 80.0f : -80.0f, 0.0f), 4);
    co_await finger_.lift();
    co_await BotTask::frames(12);
  }
  co_await finger_.lift();
}

BotTask FirePlay::pushSticks() {
  while (atWork(LevelStation::fireWood)) {
    game::FireWoodManager* station = view_.levelManager()->fireWoodManager.get();
    game::FireWood* stick = nullptr;
    if (station)
      for (const Ref<game::FireWood>& s : station->fireWoods)
        if (s && !s->isPlaced) {
          stick = s.get();
          break;
        }
    const Collider* area = station ? station->gameObject().getComponent<Collider>() : nullptr;
    const auto at = area ? view_.screenPoint(*area) : std::nullopt;
    if (!stick || !at) {
      co_await BotTask::frames(1);
      continue;
    }
    const Ref<game::FireWood> pushed(stick);
    finger_.press(*at);
    co_await BotTask::frames(1);
    // Push up at 12 px a frame; at the top of the screen turn round (any vertical movement pushes).
    float step = 12.0f;
    for (int frame = 0; frame < 150 && pushed && !pushed->isPlaced && atWork(LevelStation::fireWood); ++frame) {
      glm::vec2 next = finger_.position() + glm::vec2(0.0f, step);
      if (next.y > view_.screenSize().y - 10.0f || next.y < 10.0f) step = -step;
      next = finger_.position() + glm::vec2(0.0f, step);
      finger_.moveTo(next);
      co_await BotTask::frames(1);
    }
    co_await finger_.lift();
    co_await BotTask::frames(10);
  }
  co_await finger_.lift();
}

BotTask FirePlay::strikeMatch() {
  while (atWork(LevelStation::matchBox)) {
    const game::MatchBox* box = view_.levelManager()->matchBoxManager.get();
    const game::Match* match = box ? box->match.get() : nullptr;
    if (!match || !match->isReadyToFire) {
      co_await BotTask::frames(1);
      continue;
    }
    const glm::vec2 size = view_.screenSize();
    finger_.press({size.x * 0.5f, size.y * 0.4f});
    co_await BotTask::frames(1);
    co_await finger_.slide(finger_.position() + glm::vec2(0.0f, 40.0f), 10);
    co_await finger_.lift();
    co_await BotTask::frames(30);
  }
  co_await finger_.lift();
}

BotTask FirePlay::fan() {
  while (atWork(LevelStation::hand)) {
    const game::Hand* hand = view_.levelManager()->fanManager.get();
    if (!hand || hand->fanIsDone) {
      co_await BotTask::frames(1);
      continue;
    }
    // 70 px a frame upward: every held frame rises more than the hand's 50 px.
    const glm::vec2 size = view_.screenSize();
    const glm::vec2 from{size.x * 0.5f, size.y * 0.25f};
    co_await finger_.drag(from, from + glm::vec2(0.0f, 420.0f), 6);
    co_await BotTask::frames(30);
  }
  co_await finger_.lift();
}

}  // namespace ember::app
