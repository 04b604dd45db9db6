#include "engine/data/reference_codec.h"

#include "engine/data/type_info.h"

namespace ember {

void FieldCodec<Ref<GameObject>>::read(Ref<GameObject>& field, const Json& value, ReadContext& ctx) {
  if (value.is_null()) {
    field.reset();
    return;
  }
  if (!value.is_string()) return ctx.fault(std::string("expected a path string or null, found ") + jsonKind(value));
  field.reset();
  ctx.deferReference(value.get<std::string>(), [&field](const ResolvedPath& resolved) -> std::string {
    if (!resolved.typeName.empty())
      return "\"" + resolved.path + "\" names a component, but the field holds an object; drop the \"#" +
             resolved.typeName + "\"";
    field = Ref<GameObject>(resolved.object);
    return {};
  });
}

std::string pickComponent(const ResolvedPath& resolved, std::type_index wanted,
                          const std::function<Component*(GameObject&)>& findOnObject,
                          const std::function<bool(Component&)>& isWanted, Component*& out) {
  if (!resolved.component) {
    out = findOnObject(*resolved.object);
    if (!out) return "\"" + resolved.path + "\": " + resolved.object->path() + " has no " + typeName(wanted) + " component";
    return {};
  }
  if (!isWanted(*resolved.component))
    return "\"" + resolved.path + "\" is a " + resolved.typeName + ", not a " + typeName(wanted);
  out = resolved.component;
  return {};
}

}  // namespace ember
