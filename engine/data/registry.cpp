#include "engine/data/registry.h"

#include "engine/data/detail/engine_types.h"

namespace ember {

Registry& Registry::instance() {
  static Registry registry;
  static const bool engineTypes = (registerEngineTypes(registry), true);
  (void)engineTypes;
  return registry;
}

TypeInfo& Registry::add(std::unique_ptr<TypeInfo> info) {
  const char* problem = nullptr;
  if (byType_.count(info->type)) problem = "this C++ type is already registered";
  else if (byName_.count(info->name) || findEnum(info->name)) problem = "the name is already taken";
  if (problem) {
    Log::error("Registry: cannot register " + info->name + ": " + problem);
    refused_.push_back(std::move(info));
    return *refused_.back();
  }
  byName_[info->name] = info.get();
  byType_.emplace(info->type, info.get());
  types_.push_back(std::move(info));
  return *types_.back();
}

void Registry::addEnum(std::unique_ptr<EnumInfo> info) {
  if (findEnum(info->type) || findEnum(info->name) || find(info->name)) {
    Log::error("Registry: cannot register enumeration " + info->name + ": it or its name is already registered");
    return;
  }
  enums_.push_back(std::move(info));
}

const TypeInfo* Registry::find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* Registry::find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

const EnumInfo* Registry::findEnum(std::string_view name) const {
  for (auto& e : enums_)
    if (e->name == name) return e.get();
  return nullptr;
}

const EnumInfo* Registry::findEnum(std::type_index type) const {
  for (auto& e : enums_)
    if (e->type == type) return e.get();
  return nullptr;
}

std::string typeName(std::type_index type) {
  const TypeInfo* info = Registry::instance().find(type);
  return info ? info->name : type.name();
}

void Registry::assetChecker(std::string folder, AssetChecker checker) {
  assetCheckers_.emplace_back(std::move(folder), std::move(checker));
}

}  // namespace ember
