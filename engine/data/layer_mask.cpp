#include "engine/data/layer_mask.h"

#include <limits>

#include "engine/data/layer_table.h"

namespace ember {

void FieldCodec<LayerMask>::read(LayerMask& field, const Json& value, ReadContext& ctx) {
  if (value.is_number_integer()) {
    const bool fits = value.is_number_unsigned() ? value.get<uint64_t>() <= std::numeric_limits<uint32_t>::max()
                                                 : value.get<int64_t>() >= 0;
    if (!fits) return ctx.fault(value.dump() + " is not a 32-bit layer mask");
    field.bits = value.get<uint32_t>();
    return;
  }
  if (!value.is_array())
    return ctx.fault(std::string("expected a bitmask or a list of layers, found ") + jsonKind(value));
  LayerMask mask;
  bool ok = true;
  for (size_t i = 0; i < value.size(); ++i) {
    auto scope = ctx.index(i);
    std::string error;
    const int layer = readLayer(value[i], ctx.layers(), error);
    if (layer < 0) {
      ctx.fault(error);
      ok = false;
      continue;
    }
    mask.bits |= 1u << layer;
  }
  if (ok) field = mask;
}

}  // namespace ember
