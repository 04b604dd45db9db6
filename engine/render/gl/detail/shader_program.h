#pragma once
// A linked GLSL program built from files under assets/. Each stage's files are joined in
// order after the dialect's version line (gl_api.h), so shared code (shaders/lighting.glsl)
// is simply listed before the file that uses it. The browser's sources are rewritten to
// GLSL ES at load (glsl_es.h).
// Uniforms named "u" + a capital letter are the renderer's own; every other float or vec4
// uniform is a material parameter, set from the material's float / vector of the same name
// by applyMaterial(), or back to the value the shader declares when the material has none.
// With a ProgramCache, a program is loaded from the driver's binary of the same sources when
// the driver takes it, and its binary is kept after a compile.
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/platform/gl_api.h"
#include "engine/render/gl/glsl_es.h"

namespace ember {

class AssetFolder;
class Material;
class ProgramCache;

/// The joined source texts of a program's two stages, as the compiler is given them.
struct ShaderSources {
  std::string vertex, fragment;
  std::string vertexFiles, fragmentFiles;  ///< the files' names, for error lines
  std::vector<UniformInitialiser> initialisers;

  /// Nullopt, with one error line per file that cannot be read.
  static std::optional<ShaderSources> read(const AssetFolder& assets, const std::vector<std::string>& vertexFiles,
                                           const std::vector<std::string>& fragmentFiles);
  /// What a program binary of these sources is filed under.
  std::string cacheKey() const { return vertex + '\0' + fragment; }
};

class ShaderProgram {
 public:
  /// Null, with the compile or link log on the error line, on failure. `cache` may be null.
  static std::unique_ptr<ShaderProgram> build(const ShaderSources& sources, ProgramCache* cache);
  /// True when the driver can hand back linked programs (never in WebGL).
  static bool binariesOffered();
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

/// A program built from its sources the first time it is asked for, so that a start compiles
/// only what its first frames draw. A program that fails to build is tried once.
class LazyProgram {
 public:
  LazyProgram(ShaderSources sources, ProgramCache* cache) : sources_(std::move(sources)), cache_(cache) {}
  /// Null when the program does not build.
  const ShaderProgram* get();
  bool built() const { return tried_; }

 private:
  ShaderSources sources_;
  ProgramCache* cache_;
  std::unique_ptr<ShaderProgram> program_;
  bool tried_ = false;
};

}  // namespace ember
