#pragma once
// A set of layers, one bit per layer 0-31. Authored as an integer bitmask (264) or as a list
// of layer names and numbers (["FridgeBox", 9]).
#include <cstdint>

#include "engine/data/field_codec.h"

namespace ember {

struct LayerMask {
  uint32_t bits = 0;
  bool contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer) & 1u; }
  bool operator==(const LayerMask&) const = default;
};

template <>
struct FieldCodec<LayerMask> {
  static void read(LayerMask& field, const Json& value, ReadContext& ctx);
};

}  // namespace ember
