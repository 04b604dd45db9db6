#pragma once
// What the bot may look at: the game scene's level manager and the stations it reaches, where
// things are on the screen, which controls are shown. It only reads; it never calls an
// operation of the game.
#include <optional>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/layer_mask.h"
#include "engine/scene/object.h"
#include "game/core/vocabulary.h"

namespace ember {
class Button;
class Collider;
class GameObject;
}  // namespace ember

namespace ember::game {
class FoodBook;
class LevelManager;
}

namespace ember::app {

class SceneView {
 public:
  explicit SceneView(glm::vec2 screenSize) : screen_(screenSize) {}

  /// The level manager of the active game scene; null in the start-up scene or between loads.
  game::LevelManager* levelManager();
  /// The food records of the active game scene; null when it has none.
  const game::FoodBook* foodBook();
  /// Whether `kind` is eaten beside the main food, by its record.
  bool isSideKind(game::FoodType kind);

  /// Where a world point appears on the screen, through the main camera, kept on the screen
  /// when it lies just past an edge; none when it lies behind the camera or farther off.
  std::optional<glm::vec2> screenPoint(const glm::vec3& world) const;
  /// The screen point of an object's position.
  std::optional<glm::vec2> screenPoint(const GameObject& object) const;
  /// The screen point of a collider's centre.
  std::optional<glm::vec2> screenPoint(const Collider& collider) const;

  /// Where the camera ray must pass for its hit on the surfaces of `surfaceMask` to lie
  /// straight above (or below) `world`: a carried thing slides on such a surface.
  std::optional<glm::vec2> screenPointOver(const glm::vec3& world, LayerMask surfaceMask) const;

  /// A shown, interactable control that calls `method` when pressed; null when none.
  Button* shownButton(std::string_view method) const;
  /// The pause panel's control that resumes the game, when shown; null otherwise.
  Button* shownResumeButton() const;
  /// The centre of a control on the screen.
  std::optional<glm::vec2> center(const Button& button) const;

  /// Whether a screen point's camera ray hits anything on `mask`, up to 1000 units.
  bool rayHits(const glm::vec2& point, LayerMask mask) const;
  /// Whether a screen point lies over a shown UI element.
  bool overUi(const glm::vec2& point) const;

  glm::vec2 screenSize() const { return screen_; }

 private:
  glm::vec2 screen_;
  Ref<game::LevelManager> levelManager_;
  Ref<game::FoodBook> foodBook_;
};

}  // namespace ember::app
