#include "engine/data/mesh_file.h"

#include <filesystem>

#include "engine/core/file_bytes.h"
#include "engine/core/json_text.h"
#include "engine/core/log.h"
#include "engine/data/detail/mesh_json.h"
#include "engine/data/detail/primitive_mesh.h"
#include "engine/data/mesh_binary.h"
#include "engine/data/registry.h"

namespace ember {

void registerMeshRecords(Registry& registry) {
  registry.record<SubMesh>("SubMesh").field("indexStart", &SubMesh::indexStart).field("indexCount", &SubMesh::indexCount);
  registry.record<BlendShape>("BlendShape")
      .field("name", &BlendShape::name)
      .field("positionDeltas", &BlendShape::positionDeltas)
      .field("normalDeltas", &BlendShape::normalDeltas)
      .field("fullWeight", &BlendShape::fullWeight);
  registry.record<Mesh>("Mesh")
      .field("name", &Mesh::name)
      .field("positions", &Mesh::positions)
      .field("normals", &Mesh::normals)
      .field("uvs", &Mesh::uvs)
      .field("indices", &Mesh::indices)
      .field("subMeshes", &Mesh::subMeshes)
      .field("blendShapes", &Mesh::blendShapes);
}

namespace {

/// "meshes/pouch.mesh" for "meshes/pouch.json".
std::string binaryPathOf(std::string_view jsonPath) {
  return std::string(jsonPath.substr(0, jsonPath.size() - 5)) + ".mesh";
}

/// Fills in what a mesh file may leave out (its name, its normals) and checks the arrays
/// against each other; empty when the mesh can be used, otherwise what is wrong.
std::string complete(Mesh& mesh, const std::string& path) {
  if (mesh.positions.empty()) return "a mesh file needs \"positions\"";
  if (mesh.name.empty()) mesh.name = std::filesystem::path(path).stem().string();
  if (mesh.normals.empty()) mesh.recalculateNormals();
  if (const std::string error = mesh.validate(); !error.empty()) return "the mesh " + error;
  return {};
}

/// The mesh of the binary beside the JSON file when it was made from `text`; a stale binary
/// (the JSON was edited since) is passed over with a debug line, a broken one with an error
/// line, and the JSON is read instead: nothing is lost either way.
bool readBinaryBeside(AssetSource& source, std::string_view text, Mesh& mesh) {
  const std::string binaryPath = binaryPathOf(source.path());
  std::string missing;
  const auto file = source.assets().resolve(binaryPath, missing);
  if (!file) return false;
  const std::optional<std::string> bytes = readFileBytes(*file);
  const MeshBinaryRead read = bytes ? readMeshBinary(*bytes, text, mesh) : MeshBinaryRead{.problem = "cannot be read"};
  std::string problem = read.problem;
  if (read.outcome == MeshBinaryRead::Outcome::Stale) {
    Log::debug(binaryPath + ": made from an earlier " + source.path() + "; the JSON is read instead");
    return false;
  }
  if (read.outcome == MeshBinaryRead::Outcome::Read) {
    problem = complete(mesh, source.path());
    if (problem.empty()) return true;
    mesh = Mesh{};
  }
  Log::error(binaryPath + ": " + problem + "; " + source.path() + " is read instead");
  return false;
}

/// Whether a mesh file may be read without the records' own reader: they have no rules of
/// their own to run on what was read.
bool recordsWithoutRules(const Registry& registry) {
  for (const std::type_index type : {std::type_index(typeid(Mesh)), std::type_index(typeid(SubMesh)),
                                     std::type_index(typeid(BlendShape))}) {
    const TypeInfo* info = registry.find(type);
    if (!info || info->hasChecks()) return false;
  }
  return true;
}

bool readJsonFields(AssetSource& source, std::string_view text, Mesh& mesh, Faults& faults) {
  if (recordsWithoutRules(Registry::instance()) && readMeshJson(text, mesh)) {
    if (const std::string error = complete(mesh, source.path()); !error.empty()) {
      faults.add(source.path(), "", "", error);
      return false;
    }
    return true;
  }
  // Read again, value by value, for the fault lines.
  mesh = Mesh{};
  std::string error;
  const auto json = parseJsonText(text, error);
  if (!json) {
    faults.add(source.path(), "", "", error);
    return false;
  }
  const TypeInfo* type = Registry::instance().find(typeid(Mesh));
  if (!type) {
    faults.add(source.path(), "", "", "the Mesh record is not registered");
    return false;
  }
  const size_t before = faults.size();
  ReadContext ctx(faults, source.assets(), source.assets().layers(faults));
  const Origin origin{source.path(), true, nullptr};
  ctx.setSource(&origin, nullptr, nullptr, *type);
  readFields(*type, &mesh, *json, ctx);
  ctx.finish(nullptr);
  if (faults.size() != before) return false;
  if (const std::string error = complete(mesh, source.path()); !error.empty()) {
    faults.add(source.path(), "", "", error);
    return false;
  }
  return true;
}

/// A binary with no JSON beside it: the mesh as it is, its faults the file's own.
bool readLoneBinary(AssetSource& source, std::string_view bytes, Mesh& mesh, Faults& faults) {
  const MeshBinaryRead read = readMeshBinary(bytes, std::nullopt, mesh);
  std::string problem = read.problem;
  if (read.outcome == MeshBinaryRead::Outcome::Read) problem = complete(mesh, source.path());
  if (problem.empty()) return true;
  faults.add(source.path(), "", "", problem);
  return false;
}

}  // namespace

std::shared_ptr<MeshFile> MeshFile::load(AssetSource& source, Faults& faults) {
  const std::optional<std::string> text = readFileBytes(source.file());
  if (!text) {
    faults.add(source.path(), "", "", "cannot be read");
    return nullptr;
  }
  auto file = std::make_shared<MeshFile>();
  auto mesh = std::make_shared<Mesh>();
  if (source.path().ends_with(".mesh")) {
    if (!readLoneBinary(source, *text, *mesh, faults)) return nullptr;
    file->fromBinary = true;
  } else {
    file->fromBinary = source.path().ends_with(".json") && readBinaryBeside(source, *text, *mesh);
    if (!file->fromBinary && !readJsonFields(source, *text, *mesh, faults)) return nullptr;
  }
  file->mesh = std::move(mesh);
  return file;
}

std::string MeshFile::pathToLoad(const Assets& assets, std::string_view jsonPath) {
  std::string missing;
  if (assets.resolve(jsonPath, missing)) return std::string(jsonPath);
  std::string binary = binaryPathOf(jsonPath);
  return assets.resolve(binary, missing) ? binary : std::string(jsonPath);
}

void FieldCodec<std::shared_ptr<const Mesh>>::read(std::shared_ptr<const Mesh>& field, const Json& value,
                                                   ReadContext& ctx) {
  if (value.is_null()) {
    field.reset();
    return;
  }
  if (value.is_string() && value.get_ref<const std::string&>().ends_with(".json")) {
    const std::string& written = value.get_ref<const std::string&>();
    const std::string path = MeshFile::pathToLoad(ctx.assets(), written);
    std::string error;
    if (!ctx.assets().resolve(path, error)) return ctx.fault(error);
    const auto file = ctx.assets().load<MeshFile>(path, ctx.faults());
    if (!file) return ctx.fault("mesh \"" + written + "\" cannot be used: it has faults");
    field = file->mesh;
    return;
  }
  if (!value.is_string() && !value.is_object())
    return ctx.fault(std::string("expected a primitive name, a primitive object, a mesh file path or null, found ") +
                     jsonKind(value));
  if (auto mesh = readPrimitive(value, ctx)) field = std::move(mesh);
}

}  // namespace ember
