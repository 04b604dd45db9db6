#pragma once
// Reads an authored binding, {"target": "/Path#Type", "method": "Name"}: the type and its
// method are checked at once, the target is bound once the file's objects exist.
#include "engine/data/field_codec.h"
#include "engine/scene/binding.h"

namespace ember {

template <>
struct FieldCodec<Binding> {
  static void read(Binding& field, const Json& value, ReadContext& ctx);
};

}  // namespace ember
