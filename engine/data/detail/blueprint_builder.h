#pragma once
// Builds blueprints into a world inside one world build, so that no awake() runs before every
// field is read, every reference resolved and every rule checked. When anything is wrong the
// built objects are destroyed before the build closes: nothing stays, nothing was awoken.
#include <utility>
#include <vector>

#include "engine/data/detail/blueprint.h"
#include "engine/data/faults.h"

namespace ember {

class Assets;
class GameObject;
class Transform;
class World;

class BlueprintBuilder {
 public:
  /// Opens a build on `world`; faults go to `faults`.
  BlueprintBuilder(World& world, Assets& assets, Faults& faults);
  ~BlueprintBuilder();
  BlueprintBuilder(const BlueprintBuilder&) = delete;
  BlueprintBuilder& operator=(const BlueprintBuilder&) = delete;

  /// Creates the object (as a root, or under `parent` keeping its local placement) and its
  /// subtree, reading the field values; references wait for finish().
  GameObject& build(const ObjectBlueprint& blueprint, Transform* parent);

  /// Resolves references and runs the rules, then closes the build. Returns true when there
  /// was no fault; the objects then stay (`keep`) and are awoken. Otherwise, or without
  /// `keep` (checking only), they are destroyed first.
  bool finish(bool keep = true);

 private:
  void buildInto(GameObject& object, const ObjectBlueprint& blueprint);
  GameObject* boundaryFor(const Origin* origin) const;

  World& world_;
  Faults& faults_;
  Faults own_;  ///< this build's faults alone, handed to faults_ at the end
  ReadContext ctx_;
  std::vector<GameObject*> built_;
  std::vector<std::pair<const Origin*, GameObject*>> prefabRoots_;
  bool open_ = true;
};

}  // namespace ember
