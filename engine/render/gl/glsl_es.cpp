#include "engine/render/gl/glsl_es.h"

#include <algorithm>
#include <cstdlib>
#include <regex>

namespace ember {
namespace {

/// The numbers of "1.0", "-2", "vec4(0.5)" or "vec3(1, 2, 3)" as a value of `components`;
/// false for anything else.
bool parseLiteral(const std::string& text, int components, glm::vec4& out) {
  static const std::regex number(R"(\s*([-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?)\s*)");
  static const std::regex call(R"(\s*(?:float|vec([234]))\s*\(([\s\S]*)\)\s*)");
  std::smatch m;
  std::vector<float> values;
  if (std::regex_match(text, m, number)) {
    values.push_back(std::strtof(m[1].str().c_str(), nullptr));
  } else if (std::regex_match(text, m, call)) {
    const int size = m[1].matched ? std::stoi(m[1].str()) : 1;
    if (size != components) return false;
    const std::string args = m[2].str();
    size_t start = 0;
    while (start <= args.size()) {
      const size_t comma = std::min(args.find(',', start), args.size());
      std::smatch n;
      const std::string arg = args.substr(start, comma - start);
      if (!std::regex_match(arg, n, number)) return false;
      values.push_back(std::strtof(n[1].str().c_str(), nullptr));
      start = comma + 1;
    }
  } else {
    return false;
  }
  if (values.size() == 1) values.resize(static_cast<size_t>(components), values[0]);
  if (values.size() != static_cast<size_t>(components)) return false;
  out = glm::vec4(0.0f);
  for (int i = 0; i < components; ++i) out[i] = values[static_cast<size_t>(i)];
  return true;
}

}  // namespace

std::string toGlslEs(std::string_view source, std::vector<UniformInitialiser>& initialisers) {
  static const std::regex declaration(R"(\buniform\s+(float|vec([234]))\s+(\w+)\s*=\s*([^;]*);)");
  std::string out;
  const std::string text(source);
  auto from = text.cbegin();
  for (std::sregex_iterator it(text.begin(), text.end(), declaration), end; it != end; ++it) {
    const std::smatch& m = *it;
    const int components = m[2].matched ? std::stoi(m[2].str()) : 1;
    glm::vec4 value;
    if (!parseLiteral(m[4].str(), components, value)) continue;
    out.append(from, m[0].first);
    out += "uniform " + m[1].str() + " " + m[3].str() + ";";
    out.append(static_cast<size_t>(std::count(m[0].first, m[0].second, '\n')), '\n');
    from = m[0].second;
    initialisers.push_back({m[3].str(), components, value});
  }
  out.append(from, text.cend());
  return out;
}

}  // namespace ember
