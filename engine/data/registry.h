#pragma once
// The one table of every type that authored data can name. Each component type registers
// once, with its fields (name and member; the default is the member's initializer), the
// void() methods that buttons and animation events may call, and rules its authored values
// must keep:
//
//   auto& r = Registry::instance();
//   r.enumeration("FoodType", foodTypeNames);   // the EnumNames table declared with the enum
//   r.record<WayPoint>("WayPoint").field("pointTransform", &WayPoint::pointTransform)
//                                 .field("moveSpeed", &WayPoint::moveSpeed);
//   r.component<Pouch>("Pouch").field("pouchStartPoint", &Pouch::pouchStartPoint)
//                              .method("Reset", &Pouch::Reset)
//                              .check([](const Pouch& p, Checker& c) { ... });
//
// State a component keeps behind a setter is authored with `.property(name, &C::setX)`.
// A derived type names its registered base with `.base<B>()` and inherits its fields,
// methods and rules; register the base first. Registering a type or a name twice writes an
// error line and changes nothing. The registry does not load files (see scene_loader.h).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "engine/data/asset_record.h"
#include "engine/data/binding_codec.h"
#include "engine/data/checker.h"
#include "engine/data/field_codec.h"
#include "engine/data/layer_mask.h"
#include "engine/data/prefab_ref_codec.h"
#include "engine/data/reference_codec.h"
#include "engine/data/type_info.h"

namespace ember {

class Assets;
class Component;
class Registry;

template <class T>
class TypeBuilder {
 public:
  /// Adds to `info`, a type being registered in `registry`.
  TypeBuilder(Registry& registry, TypeInfo& info) : registry_(registry), info_(info) {}

  /// An authored field; `member` may be declared in a base of T.
  template <class C, class M>
    requires std::is_base_of_v<C, T>
  TypeBuilder& field(std::string name, M C::*member) {
    return addField(std::move(name), [member](void* object, const Json& value, ReadContext& ctx) {
      FieldCodec<M>::read(static_cast<T*>(object)->*member, value, ctx);
    });
  }

  /// An authored value handed to `setter` once every object of the file exists and its
  /// references are resolved, in the order the fields were read, before the rules run. A
  /// value with faults is not handed over.
  template <class C, class V>
    requires std::is_base_of_v<C, T>
  TypeBuilder& property(std::string name, void (C::*setter)(V)) {
    using Value = std::remove_cvref_t<V>;
    return addField(std::move(name), [setter](void* object, const Json& value, ReadContext& ctx) {
      // Shared so that references deferred into the value keep their place until it is handed over.
      auto read = std::make_shared<Value>();
      const size_t before = ctx.faults().size();
      FieldCodec<Value>::read(*read, value, ctx);
      if (ctx.faults().size() != before) return;
      T* target = static_cast<T*>(object);
      ctx.defer([target, setter, read] { (target->*setter)(std::move(*read)); });
    });
  }

  /// A method that bindings and animation events may call by name.
  template <class C>
    requires std::is_base_of_v<C, T> && std::is_base_of_v<Component, T>
  TypeBuilder& method(std::string name, void (C::*fn)()) {
    info_.methods.push_back({std::move(name), [fn](void* object) { (static_cast<T*>(object)->*fn)(); }});
    return *this;
  }

  /// A rule on authored values, run after a file is built and its references resolved.
  TypeBuilder& check(std::function<void(const T&, Checker&)> rule) {
    info_.checks.push_back({[rule = std::move(rule)](const void* object, Checker& checker) {
      rule(*static_cast<const T*>(object), checker);
    }});
    return *this;
  }

  /// Inherits the fields, methods and rules of the registered type B.
  template <class B>
    requires std::is_base_of_v<B, T>
  TypeBuilder& base();

 private:
  TypeBuilder& addField(std::string name, std::function<void(void*, const Json&, ReadContext&)> read) {
    for (const FieldInfo& f : info_.fields)
      if (f.name == name) {
        Log::error("Registry: " + info_.name + " already has a field \"" + name + "\"");
        return *this;
      }
    info_.fields.push_back({std::move(name), std::move(read)});
    return *this;
  }

  Registry& registry_;
  TypeInfo& info_;
};

class Registry {
 public:
  /// The registry, with the engine's own component types already in it.
  static Registry& instance();

  template <class T>
  TypeBuilder<T> component(std::string name) {
    static_assert(std::is_base_of_v<Component, T>, "a component type derives from Component");
    auto info = std::make_unique<TypeInfo>(std::move(name), typeid(T), true);
    info->create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    info->isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    info->fromComponent = [](Component& c) -> void* { return static_cast<T*>(&c); };
    return TypeBuilder<T>(*this, add(std::move(info)));
  }

  /// A plain authored struct, used as a field, a list entry or an asset record.
  template <class R>
  TypeBuilder<R> record(std::string name) {
    static_assert(!std::is_base_of_v<Component, R>, "register components with component<T>()");
    auto info = std::make_unique<TypeInfo>(std::move(name), typeid(R), false);
    info->makeRecord = [] { return std::shared_ptr<void>(std::make_shared<R>()); };
    return TypeBuilder<R>(*this, add(std::move(info)));
  }

  /// An enumeration authored by value name or number, named as its table spells it.
  template <class E, size_t N>
  void enumeration(std::string name, const EnumNames<E, N>& names) {
    auto info = std::make_unique<EnumInfo>(EnumInfo{std::move(name), typeid(E), {}});
    for (const EnumName<E>& entry : names)
      info->values.emplace_back(std::string(entry.name), static_cast<int>(entry.value));
    addEnum(std::move(info));
  }

  /// The value's registered name, exactly as spelled; its number when it has none.
  template <class E>
    requires std::is_enum_v<E>
  static std::string enumName(E value) {
    const int v = static_cast<int>(value);
    if (const EnumInfo* info = instance().findEnum(typeid(E)))
      if (const std::string* n = info->nameOf(v)) return *n;
    return std::to_string(v);
  }

  const TypeInfo* find(std::string_view name) const;
  const TypeInfo* find(std::type_index type) const;
  const EnumInfo* findEnum(std::string_view name) const;
  const EnumInfo* findEnum(std::type_index type) const;

  /// Checks one asset file of a kind other modules define; faults go to `faults`.
  using AssetChecker = std::function<void(Assets& assets, const std::string& assetPath, Faults& faults)>;
  /// checkAssets() runs `checker` on every .json file under assets/`folder`.
  void assetChecker(std::string folder, AssetChecker checker);
  const std::vector<std::pair<std::string, AssetChecker>>& assetCheckers() const { return assetCheckers_; }

 private:
  Registry() = default;
  TypeInfo& add(std::unique_ptr<TypeInfo> info);
  void addEnum(std::unique_ptr<EnumInfo> info);

  std::vector<std::unique_ptr<TypeInfo>> types_;
  std::vector<std::unique_ptr<TypeInfo>> refused_;  ///< second registrations, kept so builders stay valid
  std::map<std::string, const TypeInfo*, std::less<>> byName_;
  std::map<std::type_index, const TypeInfo*> byType_;
  std::vector<std::unique_ptr<EnumInfo>> enums_;
  std::vector<std::pair<std::string, AssetChecker>> assetCheckers_;
};

template <class T>
template <class B>
  requires std::is_base_of_v<B, T>
TypeBuilder<T>& TypeBuilder<T>::base() {
  // The registry being filled, not instance(): the engine's own types register while
  // instance() is still being built.
  const TypeInfo* base = registry_.find(typeid(B));
  if (!base) {
    Log::error("Registry: " + info_.name + ".base(): register the base type before the types derived from it");
    return *this;
  }
  info_.base = base;
  info_.toBase = [](void* object) -> void* { return static_cast<B*>(static_cast<T*>(object)); };
  return *this;
}

}  // namespace ember
