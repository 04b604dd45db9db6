#include "engine/data/binding.h"

#include "engine/core/log.h"
#include "engine/data/registry.h"
#include "engine/scene/game_object.h"

namespace ember {

void Binding::invoke() const {
  if (!call_) {
    Log::error("Binding::invoke: the binding is not set; author a target and a method");
    return;
  }
  Component* target = target_.get();
  if (!target) {
    Log::error("Binding::invoke: the target of \"" + method_ + "\" is destroyed; nothing was called");
    return;
  }
  call_(*target);
}

bool Binding::bind(Component& target, const std::string& method) {
  const TypeInfo* type = Registry::instance().find(typeid(target));
  auto call = type ? type->findMethod(method) : std::function<void(Component&)>{};
  if (!call) return false;
  bindResolved(target, method, std::move(call));
  return true;
}

void Binding::bindResolved(Component& target, std::string method, std::function<void(Component&)> call) {
  target_ = Ref<Component>(&target);
  method_ = std::move(method);
  call_ = std::move(call);
}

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
