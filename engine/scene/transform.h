#pragma once
// A scene object's place: local position / rotation / scale relative to its parent, the
// parent, and its children in order. World values are derived on demand and kept until a
// local value of the transform or of an ancestor changes.
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace ember {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }

  Transform* parent() const { return parent_; }
  /// Re-parents under `parent` (null: a root). With `worldPositionStays` the world pose is
  /// kept, otherwise the local values are. Refuses cycles (logs and returns).
  void setParent(Transform* parent, bool worldPositionStays = true);
  size_t childCount() const { return children_.size(); }
  Transform* child(size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
  const std::vector<Transform*>& children() const { return children_; }
  /// The descendant at a slash-separated path of child names ("Fridge/MeatBox"), or null.
  Transform* find(std::string_view path) const;
  Transform* root();
  bool isChildOf(const Transform& ancestor) const;

  const glm::vec3& localPosition() const { return localPosition_; }
  void setLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    markWorldStale();
  }
  const glm::quat& localRotation() const { return localRotation_; }
  void setLocalRotation(const glm::quat& q) {
    localRotation_ = glm::normalize(q);
    markWorldStale();
  }
  const glm::vec3& localScale() const { return localScale_; }
  void setLocalScale(const glm::vec3& s) {
    localScale_ = s;
    markWorldStale();
  }
  /// Local Euler angles in degrees, each read back in [0, 360).
  glm::vec3 localEulerAngles() const;
  void setLocalEulerAngles(const glm::vec3& degrees);

  glm::vec3 position() const;
  void setPosition(const glm::vec3& world);
  glm::quat rotation() const;
  void setRotation(const glm::quat& world);
  glm::vec3 eulerAngles() const;
  void setEulerAngles(const glm::vec3& degrees);
  /// World scale, ignoring any shear from rotated non-uniform parents.
  glm::vec3 lossyScale() const;

  glm::mat4 localMatrix() const;
  const glm::mat4& localToWorldMatrix() const;
  glm::mat4 worldToLocalMatrix() const;
  glm::vec3 transformPoint(const glm::vec3& local) const;
  glm::vec3 inverseTransformPoint(const glm::vec3& world) const;
  glm::vec3 transformDirection(const glm::vec3& local) const;

  /// Grows whenever a local value of this transform or of an ancestor, or a parent, changes:
  /// equal readings mean equal world values. Never 0.
  uint64_t worldVersion() const { return worldVersion_; }

  glm::vec3 forward() const;  ///< world +z
  glm::vec3 up() const;       ///< world +y
  glm::vec3 right() const;    ///< world +x

  /// Turns so that forward points at `worldPoint`, with up leaning to `worldUp`.
  void lookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp = {0, 1, 0});
  void translate(const glm::vec3& worldDelta) { setPosition(position() + worldDelta); }

 private:
  friend class World;
  friend class ObjectLifetime;
  void detachFromParent();
  /// The cached world values of this transform and its descendants are to be recomputed, and
  /// their world versions grow.
  void markWorldStale();

  GameObject& owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  mutable glm::mat4 worldMatrix_{1.0f};
  mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  mutable bool matrixStale_ = true;
  mutable bool rotationStale_ = true;
  uint64_t worldVersion_ = 1;
};

}  // namespace ember
