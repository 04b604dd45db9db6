#pragma once
// Draws a mesh at its object's transform with a list of materials, one per sub-mesh (extra
// materials draw the last sub-mesh again). The renderer owns one material instance per
// slot, copied from the shared material assets it is given: reading or setting a parameter
// here changes this renderer only. A renderer starts with one instance of the default
// material.
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/component.h"

namespace ember {

class MeshRenderer : public Component {
 public:
  MeshRenderer();

  const std::shared_ptr<const Mesh>& mesh() const { return mesh_; }
  void setMesh(std::shared_ptr<const Mesh> mesh) { mesh_ = std::move(mesh); }

  /// The material assets of the slots; each gets a fresh instance on this renderer, so
  /// values set on the old instances are dropped. An empty list means one default material.
  void setSharedMaterials(std::vector<std::shared_ptr<const Material>> materials);
  void setSharedMaterial(std::shared_ptr<const Material> material) { setSharedMaterials({std::move(material)}); }
  const std::vector<std::shared_ptr<const Material>>& sharedMaterials() const { return shared_; }

  /// This renderer's instance of the first slot. The instances live as long as the renderer
  /// (or until the next setSharedMaterials); keep the shared_ptr of materials() to hold one longer.
  Material& material() const { return *instances_.front(); }
  const std::vector<std::shared_ptr<Material>>& materials() const { return instances_; }

  /// Sets the parameter on every material instance of this renderer.
  void setFloat(std::string_view name, float value);
  void setVector(std::string_view name, const glm::vec4& value);

  /// Blend-shape weight per shape index for the backend; none for a plain renderer.
  virtual std::span<const float> drawnBlendWeights() const { return {}; }

 private:
  std::shared_ptr<const Mesh> mesh_;
  std::vector<std::shared_ptr<const Material>> shared_;
  std::vector<std::shared_ptr<Material>> instances_;
};

}  // namespace ember
