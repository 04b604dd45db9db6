/*
 * Turns lists of GLSL files into one linked program and feeds its uniforms. build() reads and
 * compiles both stages, links them, puts the declared start values into the program and reads them
 * back as the defaults of the material parameters. applyMaterial() falls back on those defaults,
 * while set() and setArray() find their targets through a location cache filled on first use.
 * Uniform writes land in whichever program is current, so use() must come before them; build()
 * itself leaves no program current.
 */
#include "engine/render/gl/detail/shader_program.h"

#include <cctype>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/asset_folder.h"
#include "engine/core/file_bytes.h"
#include "engine/core/log.h"
#include "engine/render/gl/glsl_es.h"
#include "engine/render/material.h"

namespace ember {
namespace {

std::string joinNames(const std::vector<std::string>& files) {
  std::string s;
  for (const std::string& f : files) s += (s.empty() ? "" : " + ") + f;
  return s;
}

// Joins one stage's files into `out` and appends to `initialisers`, which build() shares between
// both stages. A file that fails is logged and skipped, not returned on, so one run reports every
// bad file of the list; the result is then false and `out` is incomplete.
bool readSources(const AssetFolder& assets, const std::vector<std::string>& files, std::string& out,
                 std::vector<UniformInitialiser>& initialisers) {
  // GLSL wants #version ahead of any other statement, so it is written once here and the files
  // must not carry their own.
  out = std::string(kGlslVersionLine) + "\n";
  if constexpr (kGlslEs) out += kGlslEsPrecisions;
  bool ok = true;
  for (size_t i = 0; i < files.size(); ++i) {
    std::string error;
    const auto path = assets.resolve(files[i], error);
    const std::optional<std::string> text = path ? readFileBytes(*path) : std::nullopt;
    if (!text) {
      Log::error("shader " + files[i] + ": " + (path ? "cannot be read" : error));
      ok = false;
      continue;
    }
    // Compile logs then name lines as "<file number>:<line>".
    const std::string body = kGlslEs ? toGlslEs(*text, initialisers) : *text;
    out += "#line 1 " + std::to_string(i) + "\n" + body + "\n";
  }
  return ok;
}

// Returns a shader the caller must delete, or 0 after logging the compile errors; `files` serves
// the message alone.
GLuint compile(GLenum stage, const std::string& source, const std::string& files) {
  const GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return shader;
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // At least one byte, so that there is a buffer even when the driver reports no log. The reported
  // length counts the closing NUL, which is why the message below takes log.c_str() and not the
  // string itself.
  std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
  glGetShaderInfoLog(shader, length, nullptr, log.data());
  Log::error("shader " + files + " (file numbers in this order) does not compile: " + log.c_str());
  glDeleteShader(shader);
  return 0;
}

/// Gives a linked program, in use, the uniform values its sources declared where the GLSL
/// dialect cannot declare them (ES: see toGlslEs).
void setInitialValues(GLuint program, const std::vector<UniformInitialiser>& initialisers) {
  for (const UniformInitialiser& u : initialisers) {
    const GLint at = glGetUniformLocation(program, u.name.c_str());
    // A uniform the linker dropped as unused has no location, which is no error here.
    if (at < 0) continue;
    const float* v = glm::value_ptr(u.value);
    if (u.components == 1) glUniform1fv(at, 1, v);
    else if (u.components == 2) glUniform2fv(at, 1, v);
    else if (u.components == 3) glUniform3fv(at, 1, v);
    else glUniform4fv(at, 1, v);
  }
}

// "uModel" is the renderer's; "u", "uv" and "unused" are not, so float or vec4 uniforms with such
// names become material parameters.
bool isRendererUniform(const std::string& name) {
  // The cast matters: isupper is undefined for a negative char, as a non-ASCII byte can be.
  return name.size() > 1 && name[0] == 'u' && std::isupper(static_cast<unsigned char>(name[1]));
}

}  // namespace

// Takes ownership of `program`; the destructor deletes it and needs the GL context current.
ShaderProgram::ShaderProgram(GLuint program) : program_(program) {}

ShaderProgram::~ShaderProgram() { glDeleteProgram(program_); }

std::unique_ptr<ShaderProgram> ShaderProgram::build(const AssetFolder& assets, const std::vector<std::string>& vertexFiles,
                                                    const std::vector<std::string>& fragmentFiles) {
  std::string vertexSource, fragmentSource;
  std::vector<UniformInitialiser> initialisers;
  const bool read = readSources(assets, vertexFiles, vertexSource, initialisers);
  // The fragment files are read before `read` is tested, so faults in both stages are logged
  // together.
  if (!readSources(assets, fragmentFiles, fragmentSource, initialisers) || !read) return nullptr;
  const GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, joinNames(vertexFiles));
  const GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, joinNames(fragmentFiles));
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return nullptr;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // The program keeps attached shaders alive: deleting them now just marks them, and they go when
  // the program does.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
    glGetProgramInfoLog(program, length, nullptr, log.data());
    Log::error("shader " + joinNames(vertexFiles) + " with " + joinNames(fragmentFiles) + " does not link: " + log.c_str());
    glDeleteProgram(program);
    return nullptr;
  }
  std::unique_ptr<ShaderProgram> p(new ShaderProgram(program));
  // In use while its uniforms are set and read: WebGL reads them from the current program.
  glUseProgram(program);
  // Must run before the loop below, which reads the current values back as defaults.
  setInitialValues(program, initialisers);
  GLint count = 0;
  glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
  for (GLint i = 0; i < count; ++i) {
    char name[256];
    GLint size = 0;
    GLenum type = 0;
    glGetActiveUniform(program, static_cast<GLuint>(i), sizeof name, nullptr, &size, &type, name);
    // Samplers, integers, matrices and vec2 or vec3 uniforms are passed over as well; a material
    // cannot set those.
    if (isRendererUniform(name) || (type != GL_FLOAT && type != GL_FLOAT_VEC4)) continue;
    // Starts at zero because reading a float uniform fills x alone.
    MaterialUniform u{name, glGetUniformLocation(program, name), type, glm::vec4(0.0f)};
    glGetUniformfv(program, u.location, glm::value_ptr(u.declared));
    p->materialUniforms_.push_back(std::move(u));
  }
  glUseProgram(0);
  return p;
}

// Locations are fixed once a program is linked, so the cache never goes stale. A missing name is
// cached as -1 too, and glUniform* ignores that location, so callers may set uniforms that a given
// shader lacks.
GLint ShaderProgram::location(const char* name) const {
  auto it = locations_.find(name);
  if (it == locations_.end()) it = locations_.emplace(name, glGetUniformLocation(program_, name)).first;
  return it->second;
}

void ShaderProgram::set(const char* name, const glm::vec3& v) const { glUniform3fv(location(name), 1, glm::value_ptr(v)); }
void ShaderProgram::set(const char* name, const glm::vec4& v) const { glUniform4fv(location(name), 1, glm::value_ptr(v)); }
void ShaderProgram::set(const char* name, const glm::mat3& m) const {
  glUniformMatrix3fv(location(name), 1, GL_FALSE, glm::value_ptr(m));
}
void ShaderProgram::set(const char* name, const glm::mat4& m) const {
  glUniformMatrix4fv(location(name), 1, GL_FALSE, glm::value_ptr(m));
}
void ShaderProgram::setArray(const char* name, const glm::vec3* v, int count) const {
  // With no elements there is no v[0] to take the address of, and the old array contents stay; the
  // shader needs a count of its own.
  if (count > 0) glUniform3fv(location(name), count, glm::value_ptr(v[0]));
}
void ShaderProgram::setArray(const char* name, const float* v, int count) const {
  if (count > 0) glUniform1fv(location(name), count, v);
}

// Writes every parameter on each call, even those the material lacks, since the program still
// holds the values of the material drawn before.
void ShaderProgram::applyMaterial(const Material& material) const {
  for (const MaterialUniform& u : materialUniforms_) {
    if (u.type == GL_FLOAT) {
      glUniform1f(u.location, material.getFloat(u.name, u.declared.x));
    } else {
      const glm::vec4 v = material.getVector(u.name, u.declared);
      glUniform4fv(u.location, 1, glm::value_ptr(v));
    }
  }
}

}  // namespace ember
