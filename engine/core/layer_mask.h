#pragma once
#include <cstdint>

namespace ember {

/// A set of layers: bit i is layer i (0-31). Converts to and from its bits, so masks combine
/// with the usual bit operators.
struct LayerMask {
  uint32_t bits = 0;
  constexpr LayerMask() = default;
  constexpr LayerMask(uint32_t maskBits) : bits(maskBits) {}
  constexpr operator uint32_t() const { return bits; }
  constexpr bool contains(int layer) const { return layer >= 0 && layer < 32 && ((bits >> layer) & 1u); }
};

inline constexpr LayerMask kAllLayers{0xFFFFFFFFu};
/// The mask of one layer; empty for a number outside 0-31.
constexpr LayerMask layerBit(int layer) { return layer >= 0 && layer < 32 ? LayerMask{1u << layer} : LayerMask{}; }

}  // namespace ember
