#pragma once
// A field naming a prefab asset ("prefabs/coal.json") whose root carries a C component
// (any prefab for PrefabRef<GameObject>). The prefab is loaded and checked when the field is
// read (engine/data/prefab_ref_codec.h); instantiate() builds a copy from the checked
// blueprint. This half only holds the prefab, so that a component's header can name one.
#include <memory>

namespace ember {

class GameObject;
class PrefabAsset;
class Transform;

/// Builds an instance of `prefab` under `parent`, or as a root of the current engine's world
/// when `parent` is null; faults go to the error log. Null when it cannot be built.
GameObject* instantiatePrefab(const PrefabAsset* prefab, Transform* parent);

template <class C = GameObject>
class PrefabRef {
 public:
  bool isSet() const { return prefab_ != nullptr; }
  explicit operator bool() const { return isSet(); }
  const PrefabAsset* asset() const { return prefab_.get(); }

  /// A new instance under `parent` (null: a root of the current world) with the prefab root's
  /// local position, rotation and scale. An unset reference writes an error line and gives null.
  GameObject* instantiate(Transform* parent) const { return instantiatePrefab(prefab_.get(), parent); }

  void set(std::shared_ptr<const PrefabAsset> prefab) { prefab_ = std::move(prefab); }

 private:
  std::shared_ptr<const PrefabAsset> prefab_;
};

}  // namespace ember
