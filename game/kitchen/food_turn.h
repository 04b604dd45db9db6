#pragma once
// The roll that shows a food turned over on the grill. The drop pose shows the new side at
// once; the food's model (the object that holds its faces, or the whole food when it has none)
// starts half a turn back and rolls over into its rest pose, rising a little on the way. Only
// the model rolls: the doneness bar above the food stays upright and still.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/routine.h"

namespace ember {
class MeshRenderer;
class Transform;
}  // namespace ember

namespace ember::game {

class FoodTurn {
 public:
  /// What rolls: the parent of `frontFace` when that is a child of `food`, else `food` itself.
  static Transform& model(Transform& food, const MeshRenderer* frontFace);

  /// Remembers `model`'s local placement as the pose a roll ends in.
  void keepRest(const Transform& model);
  /// Puts `model` back in the remembered pose.
  void putAtRest(Transform& model) const;
  /// The roll of `model` into the remembered pose, over kTurnTime seconds of game time.
  Routine roll(Transform& model) const;

 private:
  static Routine rollInto(Transform& model, glm::quat rest, glm::vec3 restPosition);

  glm::quat restRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 restPosition_{0.0f};
};

}  // namespace ember::game
