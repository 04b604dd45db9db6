#include "engine/render/material.h"

#include <nlohmann/json.hpp>

namespace ember {
namespace {

bool readVec4(const nlohmann::json& j, glm::vec4& out, float defaultW) {
  if (!j.is_array() || j.size() < 3 || j.size() > 4) return false;
  for (const auto& v : j)
    if (!v.is_number()) return false;
  out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : defaultW};
  return true;
}

}  // namespace

void Material::setFloat(std::string_view name, float value) {
  if (auto it = floats_.find(name); it != floats_.end()) it->second = value;
  else floats_.emplace(std::string(name), value);
}

float Material::getFloat(std::string_view name, float fallback) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? fallback : it->second;
}

void Material::setVector(std::string_view name, const glm::vec4& value) {
  if (auto it = vectors_.find(name); it != vectors_.end()) it->second = value;
  else vectors_.emplace(std::string(name), value);
}

glm::vec4 Material::getVector(std::string_view name, const glm::vec4& fallback) const {
  auto it = vectors_.find(name);
  return it == vectors_.end() ? fallback : it->second;
}

std::shared_ptr<Material> Material::instantiate(const std::shared_ptr<const Material>& asset) {
  const Material& from = asset ? *asset : *defaultMaterial();
  auto copy = std::make_shared<Material>(from);
  copy->source_ = asset ? asset : defaultMaterial();
  return copy;
}

const std::shared_ptr<const Material>& Material::defaultMaterial() {
  static const std::shared_ptr<const Material> material = [] {
    auto m = std::make_shared<Material>("standard");
    m->setName("default");
    return m;
  }();
  return material;
}

std::shared_ptr<Material> Material::fromJson(const nlohmann::json& json, const std::string& where,
                                             std::vector<std::string>& faults) {
  const size_t before = faults.size();
  if (!json.is_object()) {
    faults.push_back(where + ": a material must be a JSON object");
    return nullptr;
  }
  auto m = std::make_shared<Material>();
  for (const auto& [key, value] : json.items()) {
    if (key == "name" || key == "shader") {
      if (!value.is_string()) {
        faults.push_back(where + ": \"" + key + "\" must be a string");
        continue;
      }
      if (key == "name") m->setName(value.get<std::string>());
      else m->setShader(value.get<std::string>());
    } else if (key == "color") {
      glm::vec4 c;
      if (readVec4(value, c, 1.0f)) m->setColor(c);
      else faults.push_back(where + ": \"color\" must be an array of 3 or 4 numbers");
    } else if (key == "floats" && value.is_object()) {
      for (const auto& [name, v] : value.items()) {
        if (v.is_number()) m->setFloat(name, v.get<float>());
        else faults.push_back(where + ": float \"" + name + "\" must be a number");
      }
    } else if (key == "vectors" && value.is_object()) {
      for (const auto& [name, v] : value.items()) {
        glm::vec4 vec;
        if (readVec4(v, vec, 0.0f)) m->setVector(name, vec);
        else faults.push_back(where + ": vector \"" + name + "\" must be an array of 3 or 4 numbers");
      }
    } else {
      faults.push_back(where + ": unknown or malformed key \"" + key +
                       "\" (expected name, shader, color, floats {}, vectors {})");
    }
  }
  return faults.size() == before ? m : nullptr;
}

}  // namespace ember
