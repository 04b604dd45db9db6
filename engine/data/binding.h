#pragma once
// A call of a registered void() method on a component, for buttons and other authored
// callbacks. Authored as {"target": "/Overlay/Start#LevelManager", "method": "StartLevel"};
// the target's type and method are checked when the file is read, the component is found once
// the file's objects exist.
#include <functional>
#include <string>

#include "engine/data/field_codec.h"
#include "engine/scene/component.h"

namespace ember {

class Binding;
template <>
struct FieldCodec<Binding> {
  static void read(Binding& field, const Json& value, ReadContext& ctx);
};

class Binding {
 public:
  /// Calls the bound method. An unset binding, or one whose target is gone, writes an error
  /// line and does nothing.
  void invoke() const;
  bool isSet() const { return static_cast<bool>(call_); }
  Component* target() const { return target_.get(); }
  const std::string& methodName() const { return method_; }

  /// Binds to `method` of `target`, a method registered for the target's type (or its bases
  /// as registered); false, and the binding left unset, when there is none.
  bool bind(Component& target, const std::string& method);

 private:
  friend struct FieldCodec<Binding>;
  void bindResolved(Component& target, std::string method, std::function<void(Component&)> call);

  Ref<Component> target_;
  std::string method_;
  std::function<void(Component&)> call_;
};


}  // namespace ember
