#pragma once
// A call of a registered void() method on a component, for buttons and other authored
// callbacks. Authored as {"target": "/Overlay/Start#LevelManager", "method": "StartLevel"};
// the target's type and method are checked when the file is read, the component is found once
// the file's objects exist (engine/data/binding_codec.h reads it; this half only holds and
// calls).
#include <functional>
#include <string>

#include "engine/scene/object.h"

namespace ember {

class Component;

// The loader's field codec (engine/data/binding_codec.h) binds what the file names.
template <class T>
struct FieldCodec;

class Binding {
 public:
  /// Calls the bound method. An unset binding, or one whose target is gone, writes an error
  /// line and does nothing.
  void invoke() const;
  bool isSet() const { return static_cast<bool>(call_); }
  Component* target() const;
  const std::string& methodName() const { return method_; }

 private:
  friend struct FieldCodec<Binding>;
  void bindResolved(Component& target, std::string method, std::function<void(Component&)> call);

  Ref<Component> target_;
  std::string method_;
  std::function<void(Component&)> call_;
};

}  // namespace ember
