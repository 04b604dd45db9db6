/*
 * Turns lists of GLSL files into linked programs and feeds them their uniforms.
 * ShaderSources::read() joins the files of each stage; ShaderProgram::build() then tries the
 * cached binary, falls back to compiling and linking, and records the material uniforms with their
 * declared values. LazyProgram puts build() off until the first get(). The setters and
 * applyMaterial() write to whichever program is current in GL, so use() must come before them, and
 * all GL work here needs a current context.
 */
#include "engine/render/gl/detail/shader_program.h"

#include <cctype>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/asset_folder.h"
#include "engine/core/file_bytes.h"
#include "engine/core/log.h"
#include "engine/render/gl/detail/program_cache.h"
#include "engine/render/material.h"

namespace ember {
namespace {

std::string joinNames(const std::vector<std::string>& files) {
  std::string s;
  for (const std::string& f : files) s += (s.empty() ? "" : " + ") + f;
  return s;
}

// Goes on after a file that fails, so one run reports every bad file of the stage. The version
// line is written first because GLSL allows only comments and white space before it.
bool readSources(const AssetFolder& assets, const std::vector<std::string>& files, std::string& out,
                 std::vector<UniformInitialiser>& initialisers) {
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
    // The newline after the body keeps a file without a final line break from running into the
    // next #line directive, which must start its own line.
    out += "#line 1 " + std::to_string(i) + "\n" + body + "\n";
  }
  return ok;
}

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
  // At least one byte, so an empty log still gives a valid string. c_str() below stops at the
  // first NUL and so drops the padding.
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
    // The linker drops uniforms that do not affect the output, so a declared one may have no
    // location.
    if (at < 0) continue;
    const float* v = glm::value_ptr(u.value);
    if (u.components == 1) glUniform1fv(at, 1, v);
    else if (u.components == 2) glUniform2fv(at, 1, v);
    else if (u.components == 3) glUniform3fv(at, 1, v);
    else glUniform4fv(at, 1, v);
  }
}

GLuint compileAndLink(const ShaderSources& sources, bool retrievable) {
  const GLuint vs = compile(GL_VERTEX_SHADER, sources.vertex, sources.vertexFiles);
  const GLuint fs = compile(GL_FRAGMENT_SHADER, sources.fragment, sources.fragmentFiles);
  // Tested only after both stages were compiled, so errors in both reach the log together. The
  // stage that did compile must still be deleted.
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return 0;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
#ifndef __EMSCRIPTEN__
  // The hint takes effect at the next link, so it has to be set before glLinkProgram.
  if (retrievable) glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
#else
  (void)retrievable;
#endif
  glLinkProgram(program);
  // Attached shaders are only marked for deletion here; GL frees them when the program goes, also
  // on the failure path below.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok) return program;
  GLint length = 0;
  glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
  std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
  glGetProgramInfoLog(program, length, nullptr, log.data());
  Log::error("shader " + sources.vertexFiles + " with " + sources.fragmentFiles + " does not link: " + log.c_str());
  glDeleteProgram(program);
  return 0;
}

// WebGL hands back no program binaries, and its library has no such calls to link against.
#ifdef __EMSCRIPTEN__
GLuint loadBinary(ProgramCache&, const std::string&) { return 0; }
void keepBinary(ProgramCache&, const std::string&, GLuint) {}
#else
/// The program made from the kept binary, or 0 when there is none or the driver refuses it
/// (then it is forgotten, and the program is compiled and kept anew).
GLuint loadBinary(ProgramCache& cache, const std::string& key) {
  const ProgramCache::Binary* binary = cache.find(key);
  if (!binary) return 0;
  const GLuint program = glCreateProgram();
  glProgramBinary(program, binary->format, binary->bytes.data(), static_cast<GLsizei>(binary->bytes.size()));
  GLint ok = GL_FALSE;
  // glProgramBinary reports a refusal through the link status, as a failed link would, for
  // instance when the driver no longer accepts the format.
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok) return program;
  glDeleteProgram(program);
  cache.forget(key);
  return 0;
}

// Stores nothing when the driver reports no length or writes no bytes; the program itself stays
// usable and is simply compiled again at the next start. The buffer is cut to the bytes really
// written, which may be fewer than the length asked for.
void keepBinary(ProgramCache& cache, const std::string& key, GLuint program) {
  GLint length = 0;
  glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
  if (length <= 0) return;
  ProgramCache::Binary binary;
  binary.bytes.resize(static_cast<size_t>(length));
  GLsizei written = 0;
  GLenum format = 0;
  glGetProgramBinary(program, length, &written, &format, binary.bytes.data());
  if (written <= 0) return;
  binary.bytes.resize(static_cast<size_t>(written));
  binary.format = format;
  cache.put(key, std::move(binary));
}
#endif

// "uTime" is the renderer's, while "u", "unit" and "uv" are left to materials. The cast is needed
// because isupper() is undefined for negative values.
bool isRendererUniform(const std::string& name) {
  return name.size() > 1 && name[0] == 'u' && std::isupper(static_cast<unsigned char>(name[1]));
}

}  // namespace

ShaderProgram::ShaderProgram(GLuint program) : program_(program) {}

ShaderProgram::~ShaderProgram() { glDeleteProgram(program_); }

std::optional<ShaderSources> ShaderSources::read(const AssetFolder& assets, const std::vector<std::string>& vertexFiles,
                                                 const std::vector<std::string>& fragmentFiles) {
  ShaderSources s;
  const bool vertexRead = readSources(assets, vertexFiles, s.vertex, s.initialisers);
  // The fragment files are read even when the vertex files failed, so the errors of both stages
  // are logged.
  if (!readSources(assets, fragmentFiles, s.fragment, s.initialisers) || !vertexRead) return std::nullopt;
  s.vertexFiles = joinNames(vertexFiles);
  s.fragmentFiles = joinNames(fragmentFiles);
  return s;
}

std::unique_ptr<ShaderProgram> ShaderProgram::build(const ShaderSources& sources, ProgramCache* cache) {
  const std::string key = cache ? sources.cacheKey() : std::string();
  GLuint program = cache ? loadBinary(*cache, key) : 0;
  if (!program) {
    program = compileAndLink(sources, cache != nullptr);
    if (!program) return nullptr;
    if (cache) keepBinary(*cache, key, program);
  }
  std::unique_ptr<ShaderProgram> p(new ShaderProgram(program));
  // In use while its uniforms are set and read: WebGL reads them from the current program.
  glUseProgram(program);
  // Must come before the glGetUniformfv calls below, which would otherwise record zero as the
  // default of such uniforms. It is needed for a program from the cache too, since loading a
  // binary resets its uniforms.
  setInitialValues(program, sources.initialisers);
  GLint count = 0;
  glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
  for (GLint i = 0; i < count; ++i) {
    char name[256];
    GLint size = 0;
    GLenum type = 0;
    glGetActiveUniform(program, static_cast<GLuint>(i), sizeof name, nullptr, &size, &type, name);
    if (isRendererUniform(name) || (type != GL_FLOAT && type != GL_FLOAT_VEC4)) continue;
    MaterialUniform u{name, glGetUniformLocation(program, name), type, glm::vec4(0.0f)};
    // Fills one float or four by type: a float declared as 0.5 is kept as (0.5, 0, 0, 0), and
    // applyMaterial() reads its default from x.
    glGetUniformfv(program, u.location, glm::value_ptr(u.declared));
    p->materialUniforms_.push_back(std::move(u));
  }
  // No program is left in use, so a caller has to call use() even right after build().
  glUseProgram(0);
  return p;
}

// A missing name is kept as -1 too, so the driver is asked once per name. GL silently ignores
// writes to location -1, which lets callers set uniforms that a given shader lacks.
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
  // With a count of zero v may be null, so v[0] must not be touched.
  if (count > 0) glUniform3fv(location(name), count, glm::value_ptr(v[0]));
}
void ShaderProgram::setArray(const char* name, const float* v, int count) const {
  if (count > 0) glUniform1fv(location(name), count, v);
}

bool ShaderProgram::binariesOffered() {
#ifdef __EMSCRIPTEN__
  return false;
#else
  // Stays 0 if the query fails, which then reads as no support; a driver may also offer the calls
  // and yet list no formats.
  GLint formats = 0;
  glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
  return formats > 0;
#endif
}

const ShaderProgram* LazyProgram::get() {
  if (!tried_) {
    // Set before the build, so a failed one leaves program_ null and later calls return null
    // without compiling or logging again.
    tried_ = true;
    program_ = ShaderProgram::build(sources_, cache_);
  }
  return program_.get();
}

// Writes every material uniform each time, default or not, because GL keeps uniform values in the
// program: a parameter skipped here would still hold the value of the material drawn before.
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
