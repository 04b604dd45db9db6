#include "engine/path/path_spline.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/scene/game_object.h"

namespace ember {
namespace {

struct Segment {
  glm::vec3 p0, p1, p2, p3;
};

Segment segmentOf(const std::vector<glm::vec3>& p, size_t i) {
  const size_t n = p.size();
  const glm::vec3 before = i > 0 ? p[i - 1] : 2.0f * p[0] - p[1];
  const glm::vec3 after = i + 2 < n ? p[i + 2] : 2.0f * p[n - 1] - p[n - 2];
  return {before, p[i], p[i + 1], after};
}

glm::vec3 catmullRom(const Segment& s, float u) {
  const float u2 = u * u, u3 = u2 * u;
  return 0.5f * (2.0f * s.p1 + (s.p2 - s.p0) * u + (2.0f * s.p0 - 5.0f * s.p1 + 4.0f * s.p2 - s.p3) * u2 +
                 (3.0f * s.p1 - s.p0 - 3.0f * s.p2 + s.p3) * u3);
}

glm::vec3 catmullRomDerivative(const Segment& s, float u) {
  return 0.5f * ((s.p2 - s.p0) + 2.0f * (2.0f * s.p0 - 5.0f * s.p1 + 4.0f * s.p2 - s.p3) * u +
                 3.0f * (3.0f * s.p1 - s.p0 - 3.0f * s.p2 + s.p3) * u * u);
}

}  // namespace

const PathSpline::Table& PathSpline::table() const {
  const glm::mat4 matrix = transform().localToWorldMatrix();
  if (table_.built && matrix == table_.matrix && points == table_.localPoints) return table_;
  table_ = {};
  table_.built = true;
  table_.matrix = matrix;
  table_.localPoints = points;
  for (const glm::vec3& p : points) table_.world.push_back(glm::vec3(matrix * glm::vec4(p, 1.0f)));
  if (points.size() < 2) {
    if (!reportedTooFewPoints_)
      Log::error(gameObject().path() + ": PathSpline has " + std::to_string(points.size()) +
                 " control points; give its `points` at least 2");
    reportedTooFewPoints_ = true;
    table_.samples.push_back(table_.world.empty() ? transform().position() : table_.world[0]);
    table_.distances.push_back(0.0f);
    return table_;
  }
  const size_t segments = points.size() - 1;
  float distance = 0.0f;
  for (size_t i = 0; i < segments; ++i) {
    const Segment s = segmentOf(table_.world, i);
    for (int k = (i == 0 ? 0 : 1); k <= kSamplesPerSegment; ++k) {
      const glm::vec3 p = catmullRom(s, static_cast<float>(k) / kSamplesPerSegment);
      if (!table_.samples.empty()) distance += glm::distance(table_.samples.back(), p);
      table_.samples.push_back(p);
      table_.distances.push_back(distance);
    }
  }
  return table_;
}

float PathSpline::length() const { return table().distances.back(); }

float PathSpline::wrap(float d, EndOfPathInstruction end) const {
  const float total = length();
  if (total <= 0.0f) return 0.0f;
  if (end == EndOfPathInstruction::Stop) return std::clamp(d, 0.0f, total);
  d = std::fmod(d, total);
  return d < 0.0f ? d + total : d;
}

float PathSpline::parameterAt(float d) const {
  const Table& t = table();
  if (t.samples.size() < 2) return 0.0f;
  const auto upper = std::upper_bound(t.distances.begin(), t.distances.end(), d);
  const size_t j = std::min(static_cast<size_t>(std::max<std::ptrdiff_t>(upper - t.distances.begin(), 1)) - 1,
                            t.distances.size() - 2);
  const float span = t.distances[j + 1] - t.distances[j];
  const float f = span > 0.0f ? std::clamp((d - t.distances[j]) / span, 0.0f, 1.0f) : 0.0f;
  return static_cast<float>(j) + f;
}

glm::vec3 PathSpline::evaluate(float parameter) const {
  const Table& t = table();
  if (t.samples.size() < 2) return t.samples[0];
  const size_t segments = t.world.size() - 1;
  const size_t i = std::min(static_cast<size_t>(parameter / kSamplesPerSegment), segments - 1);
  return catmullRom(segmentOf(t.world, i), parameter / kSamplesPerSegment - static_cast<float>(i));
}

glm::vec3 PathSpline::derivative(float parameter) const {
  const Table& t = table();
  if (t.samples.size() < 2) return glm::vec3(0.0f);
  const size_t segments = t.world.size() - 1;
  const size_t i = std::min(static_cast<size_t>(parameter / kSamplesPerSegment), segments - 1);
  const glm::vec3 d = catmullRomDerivative(segmentOf(t.world, i), parameter / kSamplesPerSegment - static_cast<float>(i));
  if (glm::dot(d, d) > 1e-12f) return d;
  // Repeated control points stall the curve: fall back to the chord between samples.
  const size_t j = std::min(static_cast<size_t>(parameter), t.samples.size() - 2);
  return t.samples[j + 1] - t.samples[j];
}

glm::vec3 PathSpline::pointAtDistance(float d, EndOfPathInstruction end) const {
  return evaluate(parameterAt(wrap(d, end)));
}

glm::vec3 PathSpline::directionAtDistance(float d, EndOfPathInstruction end) const {
  const glm::vec3 v = derivative(parameterAt(wrap(d, end)));
  const float len = glm::length(v);
  return len > 0.0f ? v / len : glm::vec3(0.0f, 0.0f, 1.0f);
}

glm::quat PathSpline::rotationAtDistance(float d, EndOfPathInstruction end) const {
  return math::lookRotation(directionAtDistance(d, end), {0.0f, 1.0f, 0.0f});
}

glm::vec3 PathSpline::pointAtTime(float time, EndOfPathInstruction end) const {
  if (end == EndOfPathInstruction::Loop) {
    time = std::fmod(time, 1.0f);
    if (time < 0.0f) time += 1.0f;
  } else {
    time = std::clamp(time, 0.0f, 1.0f);
  }
  return pointAtDistance(time * length(), EndOfPathInstruction::Stop);
}

float PathSpline::closestTimeOnPath(const glm::vec3& p) const {
  const Table& t = table();
  const float total = t.distances.back();
  if (t.samples.size() < 2 || total <= 0.0f) return 0.0f;
  float best = std::numeric_limits<float>::infinity(), bestDistance = 0.0f;
  for (size_t j = 0; j + 1 < t.samples.size(); ++j) {
    const glm::vec3 a = t.samples[j], ab = t.samples[j + 1] - a;
    const float abLen2 = glm::dot(ab, ab);
    const float s = abLen2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / abLen2, 0.0f, 1.0f) : 0.0f;
    const glm::vec3 q = a + ab * s;
    const float d2 = glm::dot(p - q, p - q);
    if (d2 < best) {
      best = d2;
      bestDistance = t.distances[j] + s * (t.distances[j + 1] - t.distances[j]);
    }
  }
  return bestDistance / total;
}

}  // namespace ember
