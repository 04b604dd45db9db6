#include "engine/data/binding_codec.h"

#include "engine/data/registry.h"
#include "engine/scene/game_object.h"

namespace ember {

void FieldCodec<Binding>::read(Binding& field, const Json& value, ReadContext& ctx) {
  if (!value.is_object())
    return ctx.fault(std::string("expected {\"target\": \"/Path#Type\", \"method\": \"Name\"}, found ") +
                     jsonKind(value));
  bool shapeOk = true;
  for (auto& [key, v] : value.items())
    if (key != "target" && key != "method") {
      ctx.fault("unknown key \"" + key + "\" in a binding");
      shapeOk = false;
    }
  const auto target = value.find("target");
  const auto method = value.find("method");
  if (target == value.end() || !target->is_string() || method == value.end() || !method->is_string()) {
    ctx.fault("a binding needs a \"target\" path and a \"method\" name, both strings");
    return;
  }
  const std::string path = target->get<std::string>();
  const std::string methodName = method->get<std::string>();
  const size_t hash = path.find('#');
  if (hash == std::string::npos)
    return ctx.fault("\"" + path + "\": a binding's target names a component: \"/Path#Type\"");
  const std::string typeName = path.substr(hash + 1);
  const TypeInfo* type = Registry::instance().find(typeName);
  if (!type || !type->component) return ctx.fault("\"" + path + "\": unknown component type " + typeName);
  std::function<void(Component&)> call = type->findMethod(methodName);
  if (!call) return ctx.fault(typeName + " has no method \"" + methodName + "\"");
  if (!shapeOk) return;
  ctx.deferReference(path, [&field, methodName, call](const ResolvedPath& resolved) -> std::string {
    // The "#Type" suffix guarantees a component of the checked type.
    field.bindResolved(*resolved.component, methodName, call);
    return {};
  });
}

}  // namespace ember
