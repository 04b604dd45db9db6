#pragma once
// Ember's shaders are written once, in desktop GLSL 3.30; the browser's WebGL 2 takes
// GLSL ES 3.00. The two differ, for these sources, in two things: ES has no default float
// precision in fragment shaders (nor for shadow samplers), and ES forbids initialisers on
// uniforms. toGlslEs() rewrites one source file at load and hands back the initial values it
// took out, so that the program can be given them after linking and read them back as the
// desktop driver would.
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace ember {

/// Goes right after "#version 300 es", before any source file.
inline constexpr std::string_view kGlslEsPrecisions =
    "precision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n";

struct UniformInitialiser {
  std::string name;
  int components;  ///< 1 for float, 2 to 4 for vecN
  glm::vec4 value;
};

/// `source` with every `uniform float|vecN name = literal;` made `uniform float|vecN name;`
/// (lines keep their numbers); each initialiser taken out is added to `initialisers`. An
/// initialiser that is not a number or vecN(numbers) stays, so that the compiler names it.
std::string toGlslEs(std::string_view source, std::vector<UniformInitialiser>& initialisers);

}  // namespace ember
