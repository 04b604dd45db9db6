#pragma once
// A set of layers, one bit per layer 0-31. Authored as an integer bitmask (264) or as a list
// of layer names and numbers (["FridgeBox", 9]).
#include "engine/core/layer_mask.h"
#include "engine/data/field_codec.h"

namespace ember {

template <>
struct FieldCodec<LayerMask> {
  static void read(LayerMask& field, const Json& value, ReadContext& ctx);
};

}  // namespace ember
