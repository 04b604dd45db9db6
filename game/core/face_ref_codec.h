#pragma once
// Reads a FaceRef field: a path as for any component reference ("/Overlay#InGameUIController"),
// or a path to an object, which then means its first component that implements the face.
// A component that does not implement the face is a fault that names the face.
#include <string>

#include "engine/data/reference_codec.h"
#include "game/core/face_ref.h"

namespace ember {

template <class Face>
struct FieldCodec<game::FaceRef<Face>> {
  static void read(game::FaceRef<Face>& field, const Json& value, ReadContext& ctx) {
    field.reset();
    if (value.is_null()) return;
    if (!value.is_string()) return ctx.fault(std::string("expected a path string or null, found ") + jsonKind(value));
    ctx.deferReference(value.get<std::string>(), [&field](const ResolvedPath& resolved) -> std::string {
      Component* found = resolved.component;
      if (!found) {
        found = dynamic_cast<Component*>(resolved.object->getComponent<Face>());
        if (!found) return "\"" + resolved.path + "\": " + resolved.object->path() + " has no component that is a " + Face::kFaceName;
      } else if (!dynamic_cast<Face*>(found)) {
        return "\"" + resolved.path + "\" is a " + resolved.typeName + ", which is not a " + Face::kFaceName;
      }
      field.component_ = Ref<Component>(found);
      return {};
    });
  }
};

}  // namespace ember
