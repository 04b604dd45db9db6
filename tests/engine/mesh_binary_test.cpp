// Mesh files load from the binary written beside them: the same mesh as their JSON, down to the
// last bit of every float, and the JSON whenever the binary is stale or broken. A binary with no
// JSON beside it (as the browser build ships them) is the mesh, and a broken one is the file's
// fault.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/core/log.h"
#include "engine/data/assets.h"
#include "engine/data/mesh_file.h"
#include "tests/engine/same_mesh.h"
#include "tests/engine/temp_dir.h"

using namespace ember;
using testing::ElementsAre;

namespace {

const std::filesystem::path kShipped = std::filesystem::path(EMBER_SOURCE_DIR) / "assets";

std::vector<std::string> shippedMeshes() {
  std::vector<std::string> paths;
  for (const auto& entry : std::filesystem::directory_iterator(kShipped / "meshes"))
    if (entry.path().extension() == ".json") paths.push_back("meshes/" + entry.path().filename().string());
  std::sort(paths.begin(), paths.end());
  return paths;
}

enum class Beside { Both, JsonOnly, BinaryOnly };

/// A folder holding one shipped mesh file, its JSON, its binary or both.
struct OneMesh {
  test::TempDir dir;
  std::string json;
  explicit OneMesh(const std::string& path, Beside files = Beside::Both) : json(path) {
    std::filesystem::create_directories(dir.path() / "meshes");
    if (files != Beside::BinaryOnly) std::filesystem::copy_file(kShipped / path, dir.path() / path);
    if (files != Beside::JsonOnly) std::filesystem::copy_file(kShipped / binary(), dir.path() / binary());
  }
  std::string binary() const { return json.substr(0, json.size() - 5) + ".mesh"; }
  std::string bytes(const std::string& path) const { return test::readBytes(dir.path() / path); }
  void write(const std::string& path, const std::string& bytes) const {
    std::ofstream(dir.path() / path, std::ios::binary | std::ios::trunc) << bytes;
  }
  std::shared_ptr<const MeshFile> load(Faults& faults) const {
    Assets assets(dir.path());
    return assets.load<MeshFile>(MeshFile::pathToLoad(assets, json), faults);
  }
  std::shared_ptr<const MeshFile> load() const {
    Faults faults;
    auto file = load(faults);
    EXPECT_TRUE(faults.empty()) << testing::PrintToString(faults.lines());
    return file;
  }
};

class ShippedMesh : public testing::TestWithParam<std::string> {};

TEST_P(ShippedMesh, ReadsFromItsBinaryTheVeryMeshItsJsonHolds) {
  ScopedCapture errors(LogChannel::Error);
  ScopedCapture debug(LogChannel::Debug);
  const auto fromBinary = OneMesh(GetParam()).load();
  const auto fromJson = OneMesh(GetParam(), Beside::JsonOnly).load();
  const auto alone = OneMesh(GetParam(), Beside::BinaryOnly).load();
  ASSERT_TRUE(fromBinary && fromJson && alone);
  EXPECT_TRUE(fromBinary->fromBinary) << "the binary beside " << GetParam() << " was not read: " << testing::PrintToString(debug.lines());
  EXPECT_FALSE(fromJson->fromBinary);
  EXPECT_TRUE(alone->fromBinary);
  test::expectSameMesh(*fromBinary->mesh, *fromJson->mesh);
  test::expectSameMesh(*alone->mesh, *fromJson->mesh);
  EXPECT_THAT(errors.lines(), ElementsAre());
}

INSTANTIATE_TEST_SUITE_P(Meshes, ShippedMesh, testing::ValuesIn(shippedMeshes()), [](const auto& info) {
  std::string name = std::filesystem::path(info.param).stem().string();
  std::erase(name, '_');
  return name;
});

TEST(MeshBinary, AJsonFileEditedSinceItsBinaryWasWrittenIsReadAsJson) {
  const OneMesh files("meshes/pouch.json");
  std::string text = files.bytes(files.json);
  // The first x gains a leading digit: still valid JSON, but another mesh.
  text.insert(text.find("\"positions\":[[") + 14, "1");
  files.write(files.json, text);
  ScopedCapture debug(LogChannel::Debug);
  ScopedCapture errors(LogChannel::Error);
  const auto edited = files.load();
  ASSERT_TRUE(edited);
  EXPECT_FALSE(edited->fromBinary);
  EXPECT_THAT(debug.lines(),
              ElementsAre("meshes/pouch.mesh: made from an earlier meshes/pouch.json; the JSON is read instead"));
  EXPECT_THAT(errors.lines(), ElementsAre());
  EXPECT_NE(edited->mesh->positions[0].x, OneMesh("meshes/pouch.json").load()->mesh->positions[0].x);
  std::filesystem::remove(files.dir.path() / files.binary());
  test::expectSameMesh(*edited->mesh, *files.load()->mesh);
}

/// Little-endian u32 at `at`.
uint32_t u32(const std::string& bytes, size_t at) {
  uint32_t v;
  std::memcpy(&v, bytes.data() + at, 4);
  return v;
}
void setU32(std::string& bytes, size_t at, uint32_t v) { std::memcpy(bytes.data() + at, &v, 4); }

/// Where the binary's arrays start: after the 28 header bytes and the name.
struct Offsets {
  size_t positions, indices;
  uint32_t vertices;
  explicit Offsets(const std::string& b) {
    positions = 32 + u32(b, 28);
    vertices = u32(b, positions);
    const size_t normals = positions + 4 + 12 * size_t{vertices};
    const size_t uvs = normals + 4 + 12 * size_t{u32(b, normals)};
    indices = uvs + 4 + 8 * size_t{u32(b, uvs)};
  }
};

struct Broken {
  const char* name;
  void (*spoil)(std::string& bytes);
  std::string problem;
};

void PrintTo(const Broken& broken, std::ostream* out) { *out << broken.name; }

class BrokenBinary : public testing::TestWithParam<Broken> {};

TEST_P(BrokenBinary, IsPassedOverWithOneErrorLineAndTheJsonIsRead) {
  const OneMesh files("meshes/pouch.json");
  std::string bytes = files.bytes(files.binary());
  GetParam().spoil(bytes);
  files.write(files.binary(), bytes);
  ScopedCapture errors(LogChannel::Error);
  const auto file = files.load();
  ASSERT_TRUE(file);
  EXPECT_FALSE(file->fromBinary);
  EXPECT_THAT(errors.lines(), ElementsAre("meshes/pouch.mesh: " + GetParam().problem + "; meshes/pouch.json is read instead"));
  test::expectSameMesh(*file->mesh, *OneMesh("meshes/pouch.json", Beside::JsonOnly).load()->mesh);
}

TEST_P(BrokenBinary, WithNoJsonBesideItIsAFaultOfTheBinary) {
  const OneMesh files("meshes/pouch.json", Beside::BinaryOnly);
  std::string bytes = files.bytes(files.binary());
  GetParam().spoil(bytes);
  files.write(files.binary(), bytes);
  ScopedCapture errors(LogChannel::Error);
  Faults faults;
  EXPECT_FALSE(files.load(faults));
  EXPECT_THAT(faults.lines(), ElementsAre("meshes/pouch.mesh: " + GetParam().problem));
  EXPECT_THAT(errors.lines(), ElementsAre());
}

TEST(MeshBinary, WithNeitherFileTheJsonIsTheMissingOne) {
  const OneMesh files("meshes/pouch.json", Beside::BinaryOnly);
  std::filesystem::remove(files.dir.path() / files.binary());
  Faults faults;
  EXPECT_FALSE(files.load(faults));
  EXPECT_THAT(faults.lines(), ElementsAre("meshes/pouch.json: \"meshes/pouch.json\": no such file in the assets folder"));
}

const uint32_t kVertices = Offsets(test::readBytes(kShipped / "meshes/pouch.mesh")).vertices;

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenBinary,
    testing::Values(
        Broken{"NotABinary", [](std::string& b) { b[0] = 'X'; }, "does not start with \"EMBERMSH\""},
        Broken{"AnotherVersion", [](std::string& b) { setU32(b, 8, 2); }, "is version 2; this build reads version 1"},
        Broken{"CutShort", [](std::string& b) { b.resize(30); }, "the name runs past the end of the file"},
        Broken{"TooManyPositions", [](std::string& b) { setU32(b, Offsets(b).positions, 0xFFFFFFFF); },
               "positions: 4294967295 entries run past the end of the file"},
        Broken{"NotFinite",
               [](std::string& b) {
                 const float nan = std::numeric_limits<float>::quiet_NaN();
                 std::memcpy(b.data() + Offsets(b).positions + 4, &nan, 4);
               },
               "positions: entry 0 is not a finite number"},
        Broken{"GoesOn", [](std::string& b) { b += 'x'; }, "goes on after the last blend shape"},
        Broken{"IndexPastTheVertices", [](std::string& b) { setU32(b, Offsets(b).indices + 4, 0xFFFFFFF0); },
               "the mesh has index 4294967280 past its " + std::to_string(kVertices) + " vertices"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
