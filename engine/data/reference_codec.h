#pragma once
// Codecs of Ref<GameObject> and Ref<C> fields. A reference is authored as a path string (or
// null): "/Root/Child" from the scene's roots, "Child/Grand", ".", "..", "../Sibling" from the
// object holding the component; "#Type" picks a component of the object. For a Ref<C> a path
// without "#" means the object's C component. Paths are looked up once every object of the
// file exists; a path that names nothing, or something of the wrong type, is a fault.
#include <string>
#include <type_traits>

#include "engine/data/field_codec.h"
#include "engine/scene/game_object.h"

namespace ember {

template <>
struct FieldCodec<Ref<GameObject>> {
  static void read(Ref<GameObject>& field, const Json& value, ReadContext& ctx);
};

/// The fault text when `resolved` does not give a component of type `wanted`; else empty
/// with `out` set to it.
std::string pickComponent(const ResolvedPath& resolved, std::type_index wanted,
                          const std::function<Component*(GameObject&)>& findOnObject,
                          const std::function<bool(Component&)>& isWanted, Component*& out);

template <class C>
  requires std::is_base_of_v<Component, C>
struct FieldCodec<Ref<C>> {
  static void read(Ref<C>& field, const Json& value, ReadContext& ctx) {
    if (value.is_null()) {
      field.reset();
      return;
    }
    if (!value.is_string()) return ctx.fault(std::string("expected a path string or null, found ") + jsonKind(value));
    field.reset();
    ctx.deferReference(value.get<std::string>(), [&field](const ResolvedPath& resolved) -> std::string {
      Component* found = nullptr;
      std::string error = pickComponent(
          resolved, typeid(C), [](GameObject& o) -> Component* { return o.getComponent<C>(); },
          [](Component& c) { return dynamic_cast<C*>(&c) != nullptr; }, found);
      if (error.empty()) field = Ref<C>(dynamic_cast<C*>(found));
      return error;
    });
  }
};

}  // namespace ember
