#include "engine/data/detail/blueprint_parser.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

#include "engine/data/assets.h"
#include "engine/data/field_codec.h"
#include "engine/data/layer_table.h"
#include "engine/data/prefab_asset.h"
#include "engine/data/registry.h"

namespace ember {
namespace {

bool allowedKey(std::string_view key, std::initializer_list<std::string_view> keys) {
  for (std::string_view k : keys)
    if (k == key) return true;
  return false;
}

}  // namespace

BlueprintParser::BlueprintParser(Assets& assets, const LayerTable& layers, std::shared_ptr<const Origin> origin,
                                 Faults& faults)
    : assets_(assets), layers_(layers), origin_(std::move(origin)), faults_(faults) {}

void BlueprintParser::fault(const std::string& path, const std::string& field, const std::string& what) {
  faults_.add(origin_->file, path, field, what);
}

void BlueprintParser::parseObject(const Json& json, const std::string& parentPath, ObjectBlueprint& out) {
  if (!json.is_object()) {
    fault(parentPath, "", std::string("expected an object description, found ") + jsonKind(json));
    return;
  }
  if (json.contains("prefab"))
    parseInstance(json, parentPath, out);
  else
    parsePlain(json, parentPath, out);
}

void BlueprintParser::parseCommon(const Json& json, const std::string& path, ObjectBlueprint& out) {
  if (auto it = json.find("active"); it != json.end()) {
    if (it->is_boolean())
      out.active = it->get<bool>();
    else
      fault(path, "active", std::string("expected true or false, found ") + jsonKind(*it));
  }
  if (auto it = json.find("layer"); it != json.end()) {
    std::string error;
    const int layer = readLayer(*it, layers_, error);
    if (layer >= 0)
      out.layer = layer;
    else
      fault(path, "layer", error);
  }
}

void BlueprintParser::parsePlain(const Json& json, const std::string& parentPath, ObjectBlueprint& out) {
  const auto name = json.find("name");
  const bool named = name != json.end() && name->is_string() && !name->get_ref<const std::string&>().empty();
  if (named) out.name = name->get_ref<const std::string&>();
  const std::string path = parentPath + "/" + (named ? out.name : std::string("?"));
  if (!named)
    fault(path, "name", "an object needs a non-empty name string");
  else if (out.name.find_first_of("/#") != std::string::npos)
    fault(path, "name", "a name may not hold '/' or '#'");
  for (auto& [key, value] : json.items())
    if (!allowedKey(key, {"name", "active", "layer", "transform", "components", "children"}))
      fault(path, key, "unknown key of an object");
  parseCommon(json, path, out);
  if (auto it = json.find("transform"); it != json.end()) parseTransform(*it, path, out, false);
  if (auto it = json.find("components"); it != json.end()) {
    if (!it->is_array()) {
      fault(path, "components", std::string("expected a list, found ") + jsonKind(*it));
    } else {
      out.components.reserve(it->size());
      for (size_t i = 0; i < it->size(); ++i) parseComponent((*it)[i], path, i, out);
    }
  }
  if (auto it = json.find("children"); it != json.end()) parseChildren(*it, path, out);
}

void BlueprintParser::parseInstance(const Json& json, const std::string& parentPath, ObjectBlueprint& out) {
  const Json& prefab = json["prefab"];
  const auto name = json.find("name");
  const std::string* authoredName = name != json.end() && name->is_string() ? &name->get_ref<const std::string&>() : nullptr;
  std::string path = parentPath + "/" + (authoredName ? *authoredName : std::string("?"));
  if (!prefab.is_string()) {
    fault(path, "prefab", std::string("expected a prefab asset path, found ") + jsonKind(prefab));
    return;
  }
  const std::string& prefabPath = prefab.get_ref<const std::string&>();
  std::string error;
  if (!assets_.resolve(prefabPath, error)) {
    fault(path, "prefab", error);
    return;
  }
  auto asset = assets_.load<PrefabAsset>(prefabPath, faults_);
  if (!asset) {
    fault(path, "prefab", "\"" + prefabPath + "\" cannot be used: it has faults");
    return;
  }
  out = asset->root();
  if (name != json.end()) {
    if (authoredName && !authoredName->empty() && authoredName->find_first_of("/#") == std::string::npos)
      out.name = *authoredName;
    else
      fault(path, "name", "a name is a non-empty string without '/' or '#'");
  }
  path = parentPath + "/" + out.name;
  for (auto& [key, value] : json.items())
    if (!allowedKey(key, {"prefab", "name", "active", "layer", "transform", "overrides", "children"}))
      fault(path, key, "unknown key of a prefab instance");
  parseCommon(json, path, out);
  if (auto it = json.find("transform"); it != json.end()) parseTransform(*it, path, out, true);
  if (auto it = json.find("overrides"); it != json.end()) {
    if (!it->is_object())
      fault(path, "overrides", std::string("expected {\"Type\": {fields}}, found ") + jsonKind(*it));
    else
      for (auto& [key, fields] : it->items()) applyOverride(key, fields, path, out);
  }
  if (auto it = json.find("children"); it != json.end()) parseChildren(*it, path, out);
}

void BlueprintParser::parseTransform(const Json& json, const std::string& path, ObjectBlueprint& out, bool keepUnset) {
  if (!json.is_object()) {
    fault(path, "transform", std::string("expected an object, found ") + jsonKind(json));
    return;
  }
  if (!keepUnset) {
    out.position = glm::vec3(0.0f);
    out.euler = glm::vec3(0.0f);
    out.scale = glm::vec3(1.0f);
  }
  for (auto& [key, value] : json.items()) {
    glm::vec3* target = key == "position" ? &out.position : key == "euler" ? &out.euler : key == "scale" ? &out.scale : nullptr;
    if (!target) {
      fault(path, "transform." + key, "unknown key; a transform has position, euler and scale");
      continue;
    }
    if (!isNumberList(value, 3)) {
      fault(path, "transform." + key, std::string("expected a list of 3 numbers, found ") + jsonKind(value));
      continue;
    }
    std::string tooLarge;
    for (size_t i = 0; i < 3 && tooLarge.empty(); ++i)
      if (std::string f = numberTooLarge(value[i]); !f.empty()) tooLarge = "entry " + std::to_string(i) + ": " + f;
    if (!tooLarge.empty()) {
      fault(path, "transform." + key, tooLarge);
      continue;
    }
    *target = {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
  }
}

void BlueprintParser::parseComponent(const Json& json, const std::string& path, size_t index, ObjectBlueprint& out) {
  // Made only for a fault: most components have none.
  const auto where = [index] { return "components[" + std::to_string(index) + "]"; };
  if (!json.is_object()) {
    fault(path, where(), std::string("expected {\"type\": ..., \"fields\": {...}}, found ") + jsonKind(json));
    return;
  }
  const auto type = json.find("type");
  if (type == json.end() || !type->is_string()) {
    fault(path, where(), "a component needs a \"type\" name");
    return;
  }
  const std::string& typeName = type->get_ref<const std::string&>();
  const TypeInfo* info = Registry::instance().find(typeName);
  bool ok = true;
  if (!info) {
    fault(path, typeName, "unknown component type");
    ok = false;
  } else if (!info->component) {
    fault(path, typeName, "is a record type, not a component");
    ok = false;
  }
  for (auto& [key, value] : json.items())
    if (!allowedKey(key, {"type", "enabled", "fields"})) {
      fault(path, typeName + "." + key, "unknown key of a component; fields go under \"fields\"");
      ok = false;
    }
  ComponentBlueprint component;
  component.type = info;
  component.origin = origin_;
  if (auto it = json.find("enabled"); it != json.end()) {
    if (it->is_boolean()) {
      component.enabled = it->get<bool>();
    } else {
      fault(path, typeName + ".enabled", std::string("expected true or false, found ") + jsonKind(*it));
      ok = false;
    }
  }
  if (auto it = json.find("fields"); it != json.end()) {
    if (!it->is_object()) {
      fault(path, typeName + ".fields", std::string("expected an object, found ") + jsonKind(*it));
      ok = false;
    } else {
      // Named by the keys of the file itself: the origin keeps the file's parsed text. Each
      // field is placed in its type here, once, rather than at each build of the blueprint.
      component.fields.reserve(it->size());
      for (auto field = it->begin(); field != it->end(); ++field) {
        const FieldPlace place = info ? info->placeOfField(field.key()) : FieldPlace{};
        component.fields.push_back({field.key(), *field, origin_, place});
      }
    }
  }
  if (ok) out.components.push_back(std::move(component));
}

void BlueprintParser::parseChildren(const Json& json, const std::string& path, ObjectBlueprint& out) {
  if (!json.is_array()) {
    fault(path, "children", std::string("expected a list, found ") + jsonKind(json));
    return;
  }
  out.children.reserve(out.children.size() + json.size());
  for (const Json& child : json) {
    ObjectBlueprint blueprint;
    parseObject(child, path, blueprint);
    out.children.push_back(std::move(blueprint));
  }
}

void BlueprintParser::applyOverride(const std::string& key, const Json& fields, const std::string& path,
                                    ObjectBlueprint& root) {
  const std::string where = "overrides[\"" + key + "\"]";
  const size_t hash = key.find('#');
  const std::string childPath = hash == std::string::npos ? std::string() : key.substr(0, hash);
  const std::string typeName = hash == std::string::npos ? key : key.substr(hash + 1);
  ObjectBlueprint* target = &root;
  std::string_view rest = childPath;
  while (!rest.empty()) {
    const size_t slash = rest.find('/');
    const std::string_view name = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    if (name.empty() || name == ".") continue;
    ObjectBlueprint* next = nullptr;
    for (ObjectBlueprint& child : target->children)
      if (child.name == name) {
        next = &child;
        break;
      }
    if (!next) {
      fault(path, where, "the prefab has no object \"" + childPath + "\"");
      return;
    }
    target = next;
  }
  ComponentBlueprint* component = nullptr;
  for (ComponentBlueprint& c : target->components)
    if (c.type->isNamed(typeName)) {
      component = &c;
      break;
    }
  if (!component) {
    fault(path, where,
          (childPath.empty() ? std::string("the prefab's root") : "the prefab's object \"" + childPath + "\"") +
              " has no " + typeName + " component");
    return;
  }
  if (!fields.is_object()) {
    fault(path, where, std::string("expected an object of fields, found ") + jsonKind(fields));
    return;
  }
  for (auto field = fields.begin(); field != fields.end(); ++field) {
    const std::string& name = field.key();
    auto existing = std::find_if(component->fields.begin(), component->fields.end(),
                                 [&name](const FieldValue& f) { return f.name == name; });
    if (existing != component->fields.end()) {
      existing->name = name;
      existing->value = *field;
      existing->origin = origin_;
    } else {
      component->fields.push_back({name, *field, origin_, component->type->placeOfField(name)});
    }
  }
}

}  // namespace ember
