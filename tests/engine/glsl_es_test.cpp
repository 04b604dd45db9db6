/*
 * Checks toGlslEs, which removes initialisers from uniform declarations, as GLSL ES does not allow
 * them, and reports the removed values through its second argument. The first test compares the
 * rewritten text and the reported values for small snippets, including ones that must pass through
 * unchanged. The second runs real shader files from the source tree through it and looks for
 * leftovers.
 */
#include "engine/render/gl/glsl_es.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace ember {
namespace {

// `taken` is empty when the source must come back as it was. Values fill four slots, with zeros
// after the last component: vec2(1e-2,2.) is expected as 0.01, 2, 0, 0.
struct Case {
  const char* source;
  const char* expected;
  std::vector<UniformInitialiser> taken;
};

TEST(GlslEs, UniformInitialisersAreTakenOutWithTheirValues) {
  const Case cases[] = {
      {"uniform float _CookAmount = 0.25;", "uniform float _CookAmount;", {{"_CookAmount", 1, {0.25f, 0, 0, 0}}}},
      {"uniform vec4 rawColor = vec4(-1.0);", "uniform vec4 rawColor;", {{"rawColor", 4, {-1, -1, -1, -1}}}},
      {"uniform vec4 c = vec4(0.14, 0.13, .5, 1);", "uniform vec4 c;", {{"c", 4, {0.14f, 0.13f, 0.5f, 1}}}},
      {"uniform vec2 s=vec2(1e-2,2.);", "uniform vec2 s;", {{"s", 2, {0.01f, 2, 0, 0}}}},
      // Line numbers stay: compile logs name lines of the file as written.
      {"uniform vec3 d = vec3(1.0,\n  2.0, 3.0);\nvoid main() {}", "uniform vec3 d;\n\nvoid main() {}",
       {{"d", 3, {1, 2, 3, 0}}}},
      // Not a literal, or a size that does not fit: left for the compiler to name.
      {"uniform float f = g * 2.0;", "uniform float f = g * 2.0;", {}},
      {"uniform vec4 v = vec3(1.0);", "uniform vec4 v = vec3(1.0);", {}},
      {"uniform vec4 w = vec4(1.0, 2.0);", "uniform vec4 w = vec4(1.0, 2.0);", {}},
      // Only uniform declarations change.
      {"uniform sampler2DShadow uShadowMap;\nfloat k = 1.0;", "uniform sampler2DShadow uShadowMap;\nfloat k = 1.0;",
       {}},
  };
  for (const Case& c : cases) {
    std::vector<UniformInitialiser> taken;
    EXPECT_EQ(toGlslEs(c.source, taken), c.expected) << c.source;
    // A wrong count ends the test here, before the loop below could index past the shorter list.
    ASSERT_EQ(taken.size(), c.taken.size()) << c.source;
    for (size_t i = 0; i < taken.size(); ++i) {
      EXPECT_EQ(taken[i].name, c.taken[i].name) << c.source;
      EXPECT_EQ(taken[i].components, c.taken[i].components) << c.source;
      // All four slots are compared whatever the component count, so the unused ones must be zero
      // too.
      for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(taken[i].value[k], c.taken[i].value[k]) << c.source << " [" << k << "]";
    }
  }
}

TEST(GlslEs, EveryShippedShaderLosesEveryUniformInitialiser) {
  for (const char* name : {"coal.frag", "food.frag", "lighting.glsl", "lit.frag", "mesh.vert", "particle.frag",
                           "particle.vert", "shadow.frag", "shadow.vert"}) {
    std::ifstream in(std::string(EMBER_SOURCE_DIR) + "/assets/shaders/" + name);
    ASSERT_TRUE(in) << name;
    std::stringstream text;
    text << in.rdbuf();
    const std::string source = text.str();
    std::vector<UniformInitialiser> taken;
    const std::string es = toGlslEs(source, taken);
    // An initialiser spread over several lines must leave its line breaks behind, or later lines
    // would shift in compile logs.
    EXPECT_EQ(std::count(es.begin(), es.end(), '\n'), std::count(source.begin(), source.end(), '\n')) << name;
    std::istringstream lines(es);
    for (std::string line; std::getline(lines, line);) {
      // rfind from position 0 matches only at the start of the line, so just declarations in the
      // first column are checked. An equals sign anywhere on such a line fails, even in a trailing
      // comment.
      if (line.rfind("uniform", 0) == 0) {
        EXPECT_EQ(line.find('='), std::string::npos) << name << ": " << line;
      }
    }
  }
}

}  // namespace
}  // namespace ember
