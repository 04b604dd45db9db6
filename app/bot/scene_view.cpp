/*
 * Answers the bot's questions about the running scene by searching the engine's components and
 * projecting through the main camera. Lookups of the level manager and the food book keep their
 * last find and search again once it is gone. Screen positions all pass through the world-point
 * overload of screenPoint, which decides what counts as visible, except those of UI controls,
 * which come from their rects. With no engine or no camera the answers are null, none or false.
 */
#include "app/bot/scene_view.h"

#include <array>

#include "engine/scene/binding.h"
#include "engine/loop/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_rect.h"
#include "game/core/food_book.h"
#include "game/flow/level_manager.h"
#include "game/ui/pause_menu.h"

namespace ember::app {

game::LevelManager* SceneView::levelManager() {
  Engine* engine = Engine::currentOrNull();
  if (!engine || engine->activeScene() == 0) return nullptr;
  // The kept reference saves a walk over all components on each call. An object already marked for
  // destruction counts as gone, so a manager on its way out is not handed back.
  if (game::LevelManager* known = levelManager_.get(); known && !known->gameObject().destroyPending()) return known;
  levelManager_ = Ref<game::LevelManager>();
  for (Component* c : engine->world().components())
    if (auto* lm = dynamic_cast<game::LevelManager*>(c); lm && lm->isActiveAndEnabled()) {
      levelManager_ = Ref<game::LevelManager>(lm);
      return lm;
    }
  return nullptr;
}

const game::FoodBook* SceneView::foodBook() {
  Engine* engine = Engine::currentOrNull();
  if (!engine || engine->activeScene() == 0) return nullptr;
  if (const game::FoodBook* known = foodBook_.get(); known && !known->gameObject().destroyPending()) return known;
  foodBook_ = Ref<game::FoodBook>();
  for (Component* c : engine->world().components())
    if (auto* book = dynamic_cast<game::FoodBook*>(c); book && book->isActiveAndEnabled()) {
      foodBook_ = Ref<game::FoodBook>(book);
      return book;
    }
  return nullptr;
}

bool SceneView::isSideKind(game::FoodType kind) {
  const game::FoodBook* book = foodBook();
  // Without a food book no kind counts as a side.
  return book && book->isSide(kind);
}

std::optional<glm::vec2> SceneView::screenPoint(const glm::vec3& world) const {
  const Camera* cam = Camera::main();
  if (!cam) return std::nullopt;
  const glm::vec3 p = cam->worldToScreenPoint(world, screen_.x, screen_.y);
  // A thing whose centre lies just past an edge still shows a part to press on.
  const glm::vec2 margin = screen_ * 0.05f;
  // The margin is a twentieth of the screen: at a width of 1000, x = -40 passes and is clamped to
  // 2, while x = -60 gives none. A z of zero or less means the point is not in front of the
  // camera.
  if (p.z <= 0.0f || p.x < -margin.x || p.y < -margin.y || p.x > screen_.x + margin.x || p.y > screen_.y + margin.y)
    return std::nullopt;
  return glm::clamp(glm::vec2(p), glm::vec2(2.0f), screen_ - 2.0f);
}

std::optional<glm::vec2> SceneView::screenPoint(const GameObject& object) const {
  return screenPoint(object.transform().position());
}

std::optional<glm::vec2> SceneView::screenPoint(const Collider& collider) const {
  return screenPoint(collider.transform().transformPoint(collider.center));
}

// Starts from the point's own screen position, then keeps its x and z but takes the height where
// the ray meets the surface, and projects again. A ray that misses keeps the last aim; a corrected
// point too far off the screen gives none.
std::optional<glm::vec2> SceneView::screenPointOver(const glm::vec3& world, LayerMask surfaceMask) const {
  std::optional<glm::vec2> aim = screenPoint(world);
  const Camera* cam = Camera::main();
  // Two rounds: the surface may slope a little.
  for (int round = 0; round < 2 && aim && cam; ++round) {
    RaycastHit hit;
    if (!Physics::raycast(cam->screenPointToRay(glm::vec3(*aim, 0.0f), screen_.x, screen_.y), 1000.0f, surfaceMask, hit))
      break;
    aim = screenPoint(glm::vec3(world.x, hit.point.y, world.z));
  }
  return aim;
}

Button* SceneView::shownButton(std::string_view method) const {
  Engine* engine = Engine::currentOrNull();
  if (!engine) return nullptr;
  for (Component* c : engine->world().components()) {
    auto* button = dynamic_cast<Button*>(c);
    if (!button || !button->isActiveAndEnabled() || !button->interactable) continue;
    // The center test passes over a button whose rect has no place on the screen, so a caller can
    // press what it gets.
    for (const Binding& binding : button->onClickBindings)
      if (binding.methodName() == method && center(*button)) return button;
  }
  return nullptr;
}

Button* SceneView::shownResumeButton() const {
  Engine* engine = Engine::currentOrNull();
  if (!engine) return nullptr;
  for (Component* c : engine->world().components())
    if (auto* menu = dynamic_cast<game::PauseMenu*>(c))
      if (Button* button = menu->resumeButton.get(); button && button->isActiveAndEnabled() && center(*button))
        return button;
  return nullptr;
}

std::optional<glm::vec2> SceneView::center(const Button& button) const {
  const UiRect* rect = button.rect();
  std::array<glm::vec2, 4> corners;
  if (!rect || !rect->screenCorners(screen_.x, screen_.y, corners)) return std::nullopt;
  // The midpoint of two opposite corners is the centre, even if the rect is turned.
  return (corners[0] + corners[2]) * 0.5f;
}

bool SceneView::rayHits(const glm::vec2& point, LayerMask mask) const {
  const Camera* cam = Camera::main();
  if (!cam) return false;
  RaycastHit hit;
  return Physics::raycast(cam->screenPointToRay(glm::vec3(point, 0.0f), screen_.x, screen_.y), 1000.0f, mask, hit);
}

bool SceneView::overUi(const glm::vec2& point) const { return Ui::isOverUI(point); }

}  // namespace ember::app
