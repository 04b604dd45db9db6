#pragma once
// A weak handle to a component seen through a face: an abstract class that a lower folder of
// the game declares for the calls it makes upward, and that a component of a higher folder
// implements. The lower folder includes only the face; the scene hands it the component. Null
// when unset, once the component is gone, or when the component does not implement the face.
#include <type_traits>

#include "engine/scene/component.h"

namespace ember {
template <class T>
struct FieldCodec;
}

namespace ember::game {

template <class Face>
class FaceRef {
 public:
  FaceRef() = default;
  FaceRef(std::nullptr_t) {}
  /// A component found at run time; the handle reads null when it does not implement the face.
  explicit FaceRef(Component* component) : component_(component) {}
  template <class C>
    requires std::is_base_of_v<Component, C> && std::is_base_of_v<Face, C>
  FaceRef(C* component) : component_(component) {}
  template <class C>
    requires std::is_base_of_v<Component, C> && std::is_base_of_v<Face, C>
  FaceRef(const Ref<C>& component) : component_(component) {}

  Face* get() const { return dynamic_cast<Face*>(component_.get()); }
  Face* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  /// The component behind the face.
  Component* component() const { return component_.get(); }
  void reset() { component_.reset(); }

 private:
  friend struct FieldCodec<FaceRef<Face>>;
  Ref<Component> component_;
};

}  // namespace ember::game
