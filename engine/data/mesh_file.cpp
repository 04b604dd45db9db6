#include "engine/data/mesh_file.h"

#include <filesystem>

#include "engine/data/asset_record.h"
#include "engine/data/detail/primitive_mesh.h"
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

std::shared_ptr<MeshFile> MeshFile::load(AssetSource& source, Faults& faults) {
  const size_t before = faults.size();
  const auto json = source.readJson(faults);
  if (!json) return nullptr;
  const TypeInfo* type = Registry::instance().find(typeid(Mesh));
  if (!type) {
    faults.add(source.path(), "", "", "the Mesh record is not registered");
    return nullptr;
  }
  auto mesh = std::make_shared<Mesh>();
  ReadContext ctx(faults, source.assets(), source.assets().layers(faults));
  const Origin origin{source.path(), true};
  ctx.setSource(&origin, nullptr, nullptr, type->name);
  readFields(*type, mesh.get(), *json, ctx);
  ctx.finish(nullptr);
  if (faults.size() != before) return nullptr;
  if (mesh->positions.empty()) {
    faults.add(source.path(), "", "", "a mesh file needs \"positions\"");
    return nullptr;
  }
  if (mesh->name.empty()) mesh->name = std::filesystem::path(source.path()).stem().string();
  if (mesh->normals.empty()) mesh->recalculateNormals();
  if (const std::string error = mesh->validate(); !error.empty()) {
    faults.add(source.path(), "", "", "the mesh " + error);
    return nullptr;
  }
  auto file = std::make_shared<MeshFile>();
  file->mesh = std::move(mesh);
  return file;
}

void FieldCodec<std::shared_ptr<const Mesh>>::read(std::shared_ptr<const Mesh>& field, const Json& value,
                                                   ReadContext& ctx) {
  if (value.is_null()) {
    field.reset();
    return;
  }
  if (value.is_string() && value.get<std::string>().ends_with(".json")) {
    const std::string path = readAssetPath(value, ctx);
    if (path.empty()) return;
    const auto file = ctx.assets().load<MeshFile>(path, ctx.faults());
    if (!file) return ctx.fault("mesh \"" + path + "\" cannot be used: it has faults");
    field = file->mesh;
    return;
  }
  if (!value.is_string() && !value.is_object())
    return ctx.fault(std::string("expected a primitive name, a primitive object, a mesh file path or null, found ") +
                     jsonKind(value));
  if (auto mesh = readPrimitive(value, ctx)) field = std::move(mesh);
}

}  // namespace ember
