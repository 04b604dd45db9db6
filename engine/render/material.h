#pragma once
// A material: the name of the shader that draws it, a base colour, and named float and
// vector parameters that the shader reads. The engine gives no meaning to parameter names.
// Materials are assets shared by many renderers (held as std::shared_ptr<const Material>);
// each renderer draws with its own instances, copies made with instantiate(), so a
// parameter set through one renderer changes that renderer alone.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

namespace ember {

class Material {
 public:
  explicit Material(std::string shader = "standard") : shader_(std::move(shader)) {}

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& shader() const { return shader_; }
  void setShader(std::string shader) { shader_ = std::move(shader); }
  const glm::vec4& color() const { return color_; }
  void setColor(const glm::vec4& color) { color_ = color; }

  void setFloat(std::string_view name, float value);
  /// `fallback` when the material has no such float.
  float getFloat(std::string_view name, float fallback = 0.0f) const;
  bool hasFloat(std::string_view name) const { return floats_.find(name) != floats_.end(); }
  void setVector(std::string_view name, const glm::vec4& value);
  glm::vec4 getVector(std::string_view name, const glm::vec4& fallback = glm::vec4(0.0f)) const;
  bool hasVector(std::string_view name) const { return vectors_.find(name) != vectors_.end(); }

  /// Parameters in name order, for backends that upload them.
  const std::map<std::string, float, std::less<>>& floats() const { return floats_; }
  const std::map<std::string, glm::vec4, std::less<>>& vectors() const { return vectors_; }

  /// The asset this instance was copied from; null for an asset.
  const std::shared_ptr<const Material>& source() const { return source_; }
  /// A new instance with the asset's current values.
  static std::shared_ptr<Material> instantiate(const std::shared_ptr<const Material>& asset);
  /// The white "standard" material renderers start with.
  static const std::shared_ptr<const Material>& defaultMaterial();

  /// Reads {"name", "shader", "color": [r,g,b,a], "floats": {name: v}, "vectors": {name: [x,y,z,w]}};
  /// every key is optional; a missing fourth component is 1 for the colour, 0 for vectors.
  /// Each fault is appended to `faults` (prefixed with `where`); the result is null when
  /// there was any.
  static std::shared_ptr<Material> fromJson(const nlohmann::json& json, const std::string& where,
                                            std::vector<std::string>& faults);

 private:
  std::string name_;
  std::string shader_;
  glm::vec4 color_{1.0f};
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, glm::vec4, std::less<>> vectors_;
  std::shared_ptr<const Material> source_;
};

}  // namespace ember
