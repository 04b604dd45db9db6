#pragma once
// A field naming a prefab asset ("prefabs/coal.json") whose root carries a C component
// (any prefab for PrefabRef<GameObject>). The prefab is loaded and checked when the field is
// read; instantiate() builds a copy from the checked blueprint.
#include <memory>
#include <string>

#include "engine/data/assets.h"
#include "engine/data/field_codec.h"
#include "engine/data/prefab_asset.h"

namespace ember {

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

/// Loads the prefab at the path in `value` for a field, reporting faults at the field.
std::shared_ptr<const PrefabAsset> readPrefabPath(const Json& value, ReadContext& ctx);

template <class C>
struct FieldCodec<PrefabRef<C>> {
  static void read(PrefabRef<C>& field, const Json& value, ReadContext& ctx) {
    if (value.is_null()) {
      field.set(nullptr);
      return;
    }
    auto prefab = readPrefabPath(value, ctx);
    if (!prefab) return;
    if (!prefab->template rootCarries<C>())
      return ctx.fault("the root of prefab \"" + prefab->path() + "\" has no " + typeName(typeid(C)) + " component");
    field.set(std::move(prefab));
  }
};

}  // namespace ember
