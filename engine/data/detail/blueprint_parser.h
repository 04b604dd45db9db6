#pragma once
// Turns the object JSON of a scene or prefab file into blueprints, expanding prefab instances
// (loaded through the assets cache) and applying their overrides. It checks the shape of the
// file: keys, names, layers, transforms, component types and override targets. Field values
// are checked when they are built (blueprint_builder.h).
#include <memory>
#include <string>

#include "engine/data/detail/blueprint.h"
#include "engine/data/faults.h"

namespace ember {

class Assets;
class LayerTable;

class BlueprintParser {
 public:
  BlueprintParser(Assets& assets, const LayerTable& layers, std::shared_ptr<const Origin> origin, Faults& faults);

  /// Parses one object (and its children) found under `parentPath` ("" for a root). `json` lies
  /// in the origin's document: the blueprints point into it.
  void parseObject(const Json& json, const std::string& parentPath, ObjectBlueprint& out);

 private:
  void parsePlain(const Json& json, const std::string& path, ObjectBlueprint& out);
  void parseInstance(const Json& json, const std::string& parentPath, ObjectBlueprint& out);
  void parseCommon(const Json& json, const std::string& path, ObjectBlueprint& out);
  void parseTransform(const Json& json, const std::string& path, ObjectBlueprint& out, bool keepUnset);
  /// `index`: the component's place in the object's "components" list.
  void parseComponent(const Json& json, const std::string& path, size_t index, ObjectBlueprint& out);
  void parseChildren(const Json& json, const std::string& path, ObjectBlueprint& out);
  void applyOverride(const std::string& key, const Json& fields, const std::string& path, ObjectBlueprint& root);
  void fault(const std::string& path, const std::string& field, const std::string& what);

  Assets& assets_;
  const LayerTable& layers_;
  std::shared_ptr<const Origin> origin_;
  Faults& faults_;
};

}  // namespace ember
