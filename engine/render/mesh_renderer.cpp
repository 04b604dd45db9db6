#include "engine/render/mesh_renderer.h"

namespace ember {

MeshRenderer::MeshRenderer() { setSharedMaterials({}); }

void MeshRenderer::setSharedMaterials(std::vector<std::shared_ptr<const Material>> materials) {
  if (materials.empty()) materials.push_back(Material::defaultMaterial());
  for (auto& m : materials)
    if (!m) m = Material::defaultMaterial();
  shared_ = std::move(materials);
  instances_.clear();
  for (const auto& m : shared_) instances_.push_back(Material::instantiate(m));
}

void MeshRenderer::setFloat(std::string_view name, float value) {
  for (auto& m : instances_) m->setFloat(name, value);
}

void MeshRenderer::setVector(std::string_view name, const glm::vec4& value) {
  for (auto& m : instances_) m->setVector(name, value);
}

}  // namespace ember
