#pragma once
#include <cstdint>

namespace ember {

/// A set of layers: bit i is layer i (0-31).
using LayerMask = uint32_t;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
constexpr LayerMask layerBit(int layer) { return layer >= 0 && layer < 32 ? LayerMask{1} << layer : 0; }

}  // namespace ember
