// The direct read of a mesh file's text against the read through the registered Mesh record:
// every mesh it takes comes out the same, and every text it leaves to the record reader is one
// that reader faults or reads another way (a key given twice keeps its last value there).
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/core/json_text.h"
#include "engine/data/data.h"
#include "engine/data/detail/mesh_json.h"
#include "engine/data/mesh_file.h"
#include "engine/render/mesh.h"
#include "tests/engine/same_mesh.h"

using namespace ember;

namespace {

/// The mesh as the Mesh record reads it, and whether it read without a fault.
bool readByRecord(const std::string& text, Mesh& mesh) {
  std::string error;
  const auto json = parseJsonText(text, error);
  if (!json) return false;
  Assets assets;
  Faults faults;
  ReadContext ctx(faults, assets, assets.layers(faults));
  const Origin origin{"meshes/m.json", true, nullptr};
  const TypeInfo* type = Registry::instance().find(typeid(Mesh));
  ctx.setSource(&origin, nullptr, nullptr, *type);
  readFields(*type, &mesh, *json, ctx);
  ctx.finish(nullptr);
  return faults.empty();
}

struct MeshText {
  const char* name;
  const char* text;
  bool direct;       ///< read directly; otherwise left to the record reader
  bool recordReads;  ///< the record reader reads it without a fault
};

class MeshJsonTest : public testing::TestWithParam<MeshText> {};

TEST_P(MeshJsonTest, ReadsWhatTheRecordReadsOrLeavesItToTheRecord) {
  Mesh direct;
  Mesh record;
  const bool read = readMeshJson(GetParam().text, direct);
  const bool recordRead = readByRecord(GetParam().text, record);
  ASSERT_EQ(read, GetParam().direct);
  EXPECT_EQ(recordRead, GetParam().recordReads);
  if (read) test::expectSameMesh(direct, record);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, MeshJsonTest,
    testing::Values(
        MeshText{"Full",
                 R"({"name": "q", "positions": [[-0.5, 1e-3, 7], [1, 2.5e2, -3]], "normals": [[0, 0, 1], [0, 1, 0]],
                     "uvs": [[0, 1], [0.25, 0.125]], "indices": [0, 1, 0, 4294967295],
                     "subMeshes": [{"indexStart": 0, "indexCount": 3}, {"indexCount": 1}],
                     "blendShapes": [{"name": "open", "positionDeltas": [[0, 2, 0], [1, 1, 1]],
                                      "normalDeltas": [[0, 0, 0], [0, 0, 0]], "fullWeight": 40.5},
                                     {"positionDeltas": []}]})",
                 true, true},
        MeshText{"Empty", "{}", true, true},
        MeshText{"NumbersAtTheLimits", R"({"positions": [[1e6, -1e6, 0.1], [1000000, -1000000, 3]]})", true, true},
        MeshText{"NumberPastTheLimit", R"({"positions": [[1e6, -1.0000001e6, 0]]})", false, false},
        MeshText{"IntegerPastTheLimit", R"({"positions": [[0, 0, 1000001]]})", false, false},
        MeshText{"ShortVertex", R"({"positions": [[0, 0, 0], [1, 0]]})", false, false},
        MeshText{"LongVertex", R"({"uvs": [[0, 0, 0]]})", false, false},
        MeshText{"NegativeIndex", R"({"indices": [0, -1]})", false, false},
        MeshText{"FractionalIndex", R"({"indices": [0, 1.0]})", false, false},
        MeshText{"IndexPastUint32", R"({"indices": [4294967296]})", false, false},
        MeshText{"UnknownKey", R"({"positions": [], "colours": []})", false, false},
        MeshText{"UnknownSubMeshKey", R"({"subMeshes": [{"start": 0}]})", false, false},
        MeshText{"NameNotAString", R"({"name": 5})", false, false},
        MeshText{"NullVertex", R"({"positions": [null]})", false, false},
        MeshText{"NestedTooFar", R"({"positions": [[[0], 0, 0]]})", false, false},
        MeshText{"RepeatedKey", R"({"indices": [0], "indices": [1]})", false, true},
        MeshText{"RepeatedShapeKey", R"({"blendShapes": [{"name": "a", "name": "b"}]})", false, true},
        MeshText{"NotAnObject", "[[0, 0, 0]]", false, false},
        MeshText{"NotJson", R"({"positions": [[0, 0, 0]],})", false, false},
        MeshText{"Overflow", R"({"positions": [[1e999, 0, 0]]})", false, false}),
    [](const testing::TestParamInfo<MeshText>& info) { return std::string(info.param.name); });

TEST(MeshJson, ReadsEveryShippedMeshAsTheRecordDoes) {
  const auto folder = Assets().root() / "meshes";
  int meshes = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    Mesh direct;
    Mesh record;
    ASSERT_TRUE(readMeshJson(text.str(), direct)) << entry.path();
    ASSERT_TRUE(readByRecord(text.str(), record)) << entry.path();
    test::expectSameMesh(direct, record);
    ++meshes;
  }
  EXPECT_GT(meshes, 0);
}

}  // namespace
