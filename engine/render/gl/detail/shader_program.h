#pragma once
// A linked GLSL program built from files under assets/. Each stage's files are joined in
// order after the dialect's version line (gl_api.h), so shared code (shaders/lighting.glsl)
// is simply listed before the file that uses it. The browser's sources are rewritten to
// GLSL ES at load (glsl_es.h).
// Uniforms named "u" + a capital letter are the renderer's own; every other float or vec4
// uniform is a material parameter, set from the material's float / vector of the same name
// by applyMaterial(), or back to the value the shader declares when the material has none.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/platform/gl_api.h"

namespace ember {

class AssetFolder;
class Material;

class ShaderProgram {
 public:
  /// Null, with one error line per fault (missing file, compile or link log), on failure.
  static std::unique_ptr<ShaderProgram> build(const AssetFolder& assets, const std::vector<std::string>& vertexFiles,
                                              const std::vector<std::string>& fragmentFiles);
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  void use() const { glUseProgram(program_); }
  /// -1 when the program has no such active uniform.
  GLint location(const char* name) const;
  void set(const char* name, int v) const { glUniform1i(location(name), v); }
  void set(const char* name, float v) const { glUniform1f(location(name), v); }
  void set(const char* name, const glm::vec3& v) const;
  void set(const char* name, const glm::vec4& v) const;
  void set(const char* name, const glm::mat3& m) const;
  void set(const char* name, const glm::mat4& m) const;
  void setArray(const char* name, const glm::vec3* v, int count) const;
  void setArray(const char* name, const float* v, int count) const;

  /// The program must be in use.
  void applyMaterial(const Material& material) const;

 private:
  struct MaterialUniform {
    std::string name;
    GLint location;
    GLenum type;  ///< GL_FLOAT or GL_FLOAT_VEC4
    glm::vec4 declared;
  };
  explicit ShaderProgram(GLuint program);

  GLuint program_;
  mutable std::unordered_map<std::string, GLint> locations_;
  std::vector<MaterialUniform> materialUniforms_;
};

}  // namespace ember
