#pragma once
// A parsed, checked description of objects to build: what a scene or prefab file says, with
// prefab instances expanded and their overrides applied. Field values stay JSON until an
// object is built, each with the file it was authored in.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/data/json.h"
#include "engine/data/read_context.h"
#include "engine/data/type_info.h"

namespace ember {

/// A field as authored. Its name and value lie in the parsed file of `origin`, which it keeps
/// alive, so that a blueprint is copied (once per prefab instance) without copying JSON. Where
/// the field lies in the component's type is found once, when the file is parsed.
struct FieldValue {
  std::string_view name;
  std::reference_wrapper<const Json> value;
  std::shared_ptr<const Origin> origin;
  FieldPlace place;
};

struct ComponentBlueprint {
  const TypeInfo* type = nullptr;
  bool enabled = true;
  std::vector<FieldValue> fields;
  std::shared_ptr<const Origin> origin;
};

struct ObjectBlueprint {
  std::string name;
  bool active = true;
  int layer = 0;
  glm::vec3 position{0.0f};
  glm::vec3 euler{0.0f};  ///< degrees
  glm::vec3 scale{1.0f};
  std::vector<ComponentBlueprint> components;
  std::vector<ObjectBlueprint> children;
  /// Set on the root of a prefab file's content: relative references authored in that file
  /// may not climb above this object.
  std::shared_ptr<const Origin> prefabRoot;
};

}  // namespace ember
