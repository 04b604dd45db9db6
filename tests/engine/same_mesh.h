#pragma once
// Two meshes alike down to the last bit of every float: the reads of one mesh by different
// routes (its JSON read directly or through its record, its binary beside it or alone) must
// give the very same mesh.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/render/mesh.h"

namespace ember::test {

template <class T>
inline bool sameBits(const std::vector<T>& a, const std::vector<T>& b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

inline void expectSameMesh(const Mesh& a, const Mesh& b) {
  EXPECT_EQ(a.name, b.name);
  EXPECT_TRUE(sameBits(a.positions, b.positions));
  EXPECT_TRUE(sameBits(a.normals, b.normals));
  EXPECT_TRUE(sameBits(a.uvs, b.uvs));
  EXPECT_EQ(a.indices, b.indices);
  ASSERT_EQ(a.subMeshes.size(), b.subMeshes.size());
  for (size_t i = 0; i < a.subMeshes.size(); ++i) {
    EXPECT_EQ(a.subMeshes[i].indexStart, b.subMeshes[i].indexStart);
    EXPECT_EQ(a.subMeshes[i].indexCount, b.subMeshes[i].indexCount);
  }
  ASSERT_EQ(a.blendShapes.size(), b.blendShapes.size());
  for (size_t i = 0; i < a.blendShapes.size(); ++i) {
    EXPECT_EQ(a.blendShapes[i].name, b.blendShapes[i].name);
    EXPECT_TRUE(sameBits(a.blendShapes[i].positionDeltas, b.blendShapes[i].positionDeltas));
    EXPECT_TRUE(sameBits(a.blendShapes[i].normalDeltas, b.blendShapes[i].normalDeltas));
    EXPECT_EQ(std::bit_cast<uint32_t>(a.blendShapes[i].fullWeight), std::bit_cast<uint32_t>(b.blendShapes[i].fullWeight));
  }
}

}  // namespace ember::test
