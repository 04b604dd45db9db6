#pragma once
// A prefab file, {"prefab": "name", "root": {object}}, parsed and checked once: on its first
// load it is built into a scratch world (no awake runs there) so that its fields, references
// and rules are known to be sound; every later instance is built from the same blueprint.
// Prefab files use relative references only, and those stay inside the prefab.
#include <memory>
#include <string>
#include <type_traits>

#include "engine/data/detail/blueprint.h"
#include "engine/data/faults.h"
#include "engine/data/type_info.h"
#include "engine/scene/game_object.h"

namespace ember {

class AssetSource;
class Assets;
class Transform;
class World;

class PrefabAsset {
 public:
  const std::string& path() const { return path_; }
  const std::string& name() const { return name_; }
  const ObjectBlueprint& root() const { return root_; }

  /// A new instance under `parent` (null: a root of `world`), keeping the prefab root's
  /// local placement; awoken at once unless a world build is open. Null on faults.
  GameObject* instantiate(World& world, Transform* parent, Faults& faults) const;

  /// Whether the root object carries a component that is a C.
  template <class C>
  bool rootCarries() const {
    if constexpr (std::is_same_v<C, GameObject>) {
      return true;
    } else {
      for (const ComponentBlueprint& c : root_.components) {
        const auto probe = c.type->create();
        if (dynamic_cast<const C*>(probe.get())) return true;
      }
      return false;
    }
  }

  static std::shared_ptr<PrefabAsset> load(AssetSource& source, Faults& faults);

 private:
  std::string path_;
  std::string name_;
  ObjectBlueprint root_;
  std::weak_ptr<Assets*> assets_;
};

}  // namespace ember
