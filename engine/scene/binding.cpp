#include "engine/scene/binding.h"

#include "engine/core/log.h"
#include "engine/scene/component.h"

namespace ember {

Component* Binding::target() const { return target_.get(); }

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

void Binding::bindResolved(Component& target, std::string method, std::function<void(Component&)> call) {
  target_ = Ref<Component>(&target);
  method_ = std::move(method);
  call_ = std::move(call);
}

}  // namespace ember
