#include "engine/render/primitives.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <glm/gtc/constants.hpp>

namespace ember::primitives {
namespace {

/// One point of a profile revolved around the y axis: distance from the axis, height, and
/// the normal in the (radial, y) plane.
struct ProfilePoint {
  float radius;
  float y;
  glm::vec2 normal;
};

void addTriangle(Mesh& mesh, uint32_t a, uint32_t b, uint32_t c) {
  // Triangles that collapse on the axis or at a hard edge add nothing to draw.
  const glm::vec3 n = glm::cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
  if (glm::dot(n, n) < 1e-14f) return;
  mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

/// Sweeps a profile given from top to bottom once around y. A point repeated with another
/// normal makes a hard edge.
Mesh revolve(std::string name, const std::vector<ProfilePoint>& profile, int segments) {
  Mesh mesh;
  mesh.name = std::move(name);
  const int rows = static_cast<int>(profile.size());
  float length = 0.0f;
  std::vector<float> along(profile.size(), 0.0f);
  for (int i = 1; i < rows; ++i) {
    length += glm::length(glm::vec2(profile[i].radius - profile[i - 1].radius, profile[i].y - profile[i - 1].y));
    along[i] = length;
  }
  const size_t points = profile.size() * static_cast<size_t>(segments + 1);
  mesh.positions.reserve(points);
  mesh.normals.reserve(points);
  mesh.uvs.reserve(points);
  mesh.indices.reserve((profile.size() - 1) * static_cast<size_t>(segments) * 6);
  for (int i = 0; i < rows; ++i) {
    const ProfilePoint& p = profile[i];
    for (int j = 0; j <= segments; ++j) {
      const float phi = glm::two_pi<float>() * static_cast<float>(j) / static_cast<float>(segments);
      const float c = j == segments ? 1.0f : std::cos(phi);
      const float s = j == segments ? 0.0f : std::sin(phi);
      mesh.positions.emplace_back(p.radius * c, p.y, p.radius * s);
      mesh.normals.push_back(glm::normalize(glm::vec3(p.normal.x * c, p.normal.y, p.normal.x * s)));
      mesh.uvs.emplace_back(static_cast<float>(j) / static_cast<float>(segments),
                            length > 0.0f ? 1.0f - along[i] / length : 0.0f);
    }
  }
  const uint32_t stride = static_cast<uint32_t>(segments + 1);
  for (uint32_t i = 0; i + 1 < static_cast<uint32_t>(rows); ++i) {
    for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j) {
      const uint32_t a = i * stride + j, b = a + 1, c = a + stride, d = c + 1;
      addTriangle(mesh, a, b, c);
      addTriangle(mesh, b, d, c);
    }
  }
  return mesh;
}

/// Points of a quarter (or half) circle from angle `from` to `to` (radians, 0 = outward).
void arc(std::vector<ProfilePoint>& out, glm::vec2 centre, float r, float from, float to, int steps) {
  for (int k = 0; k <= steps; ++k) {
    const float a = from + (to - from) * static_cast<float>(k) / static_cast<float>(steps);
    const glm::vec2 n(std::cos(a), std::sin(a));
    out.push_back({std::max(0.0f, centre.x + r * n.x), centre.y + r * n.y, n});
  }
}

/// The face of a box with outward normal `n`; `u` x `v` = `n`.
struct Face {
  glm::vec3 n, u, v;
};
constexpr Face kFaces[6] = {
    {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
    {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
    {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
};

/// A grid over one box face: `coords` are the positions along u and v in [-0.5, 0.5].
void faceGrid(Mesh& mesh, const Face& f, const std::vector<float>& coords) {
  const uint32_t base = static_cast<uint32_t>(mesh.positions.size());
  const uint32_t n = static_cast<uint32_t>(coords.size());
  for (float b : coords)
    for (float a : coords) {
      mesh.positions.push_back(f.n * 0.5f + f.u * a + f.v * b);
      mesh.normals.push_back(f.n);
      mesh.uvs.emplace_back(a + 0.5f, b + 0.5f);
    }
  for (uint32_t j = 0; j + 1 < n; ++j)
    for (uint32_t i = 0; i + 1 < n; ++i) {
      const uint32_t p0 = base + j * n + i, p1 = p0 + 1, p3 = p0 + n, p2 = p3 + 1;
      mesh.indices.insert(mesh.indices.end(), {p0, p1, p2, p0, p2, p3});
    }
}

}  // namespace

Mesh box(const glm::vec3& size) {
  Mesh mesh;
  mesh.name = "box";
  for (const Face& f : kFaces) faceGrid(mesh, f, {-0.5f, 0.5f});
  for (glm::vec3& p : mesh.positions) p *= size;
  return mesh;
}

Mesh sphere(int segments, int rings) {
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  std::vector<ProfilePoint> profile;
  arc(profile, {0.0f, 0.0f}, 0.5f, glm::half_pi<float>(), -glm::half_pi<float>(), rings);
  return revolve("sphere", profile, segments);
}

Mesh cylinder(int segments) {
  segments = std::max(segments, 3);
  const std::vector<ProfilePoint> profile = {
      {0.0f, 0.5f, {0, 1}},  {0.5f, 0.5f, {0, 1}},   {0.5f, 0.5f, {1, 0}},
      {0.5f, -0.5f, {1, 0}}, {0.5f, -0.5f, {0, -1}}, {0.0f, -0.5f, {0, -1}},
  };
  return revolve("cylinder", profile, segments);
}

Mesh capsule(float height, int segments, int rings) {
  segments = std::max(segments, 3);
  rings = std::max(rings, 1);
  const float half = std::max(height, 1.0f) * 0.5f - 0.5f;  // centre height of each half-sphere
  std::vector<ProfilePoint> profile;
  arc(profile, {0.0f, half}, 0.5f, glm::half_pi<float>(), 0.0f, rings);
  arc(profile, {0.0f, -half}, 0.5f, 0.0f, -glm::half_pi<float>(), rings);
  return revolve("capsule", profile, segments);
}

Mesh plane(int subdivisions) {
  subdivisions = std::max(subdivisions, 1);
  std::vector<float> coords;
  for (int i = 0; i <= subdivisions; ++i) coords.push_back(static_cast<float>(i) / static_cast<float>(subdivisions) - 0.5f);
  Mesh mesh;
  mesh.name = "plane";
  faceGrid(mesh, kFaces[2], coords);
  for (glm::vec3& p : mesh.positions) p.y = 0.0f;
  return mesh;
}

Mesh roundedBox(const glm::vec3& size, float radius, int segments) {
  segments = std::max(segments, 1);
  const glm::vec3 half = size * 0.5f;
  const float r = std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
  if (r <= 0.0f) return box(size);
  // Each face is a grid in unit coordinates, fine near the edges; the grid is then scaled to
  // `size`, and every point pulled onto the rounded surface around the inner box.
  auto axisCoords = [&](float extent) {
    std::vector<float> c;
    c.reserve(2 * static_cast<size_t>(segments) + 2);
    for (int i = 0; i <= segments; ++i) c.push_back(-0.5f + (r / (2.0f * extent)) * static_cast<float>(i) / static_cast<float>(segments));
    for (int i = 0; i <= segments; ++i) {
      const float x = 0.5f - (r / (2.0f * extent)) * static_cast<float>(segments - i) / static_cast<float>(segments);
      if (x > c.back() + 1e-6f) c.push_back(x);
    }
    return c;
  };
  // Every face's grid first, so that the mesh is allocated once.
  std::vector<float> coords[6][2];
  size_t points = 0, quads = 0;
  for (int k = 0; k < 6; ++k) {
    const Face& f = kFaces[k];
    coords[k][0] = axisCoords(glm::dot(glm::abs(f.u), half));
    coords[k][1] = axisCoords(glm::dot(glm::abs(f.v), half));
    points += coords[k][0].size() * coords[k][1].size();
    quads += (coords[k][0].size() - 1) * (coords[k][1].size() - 1);
  }
  Mesh mesh;
  mesh.name = "roundedBox";
  mesh.positions.reserve(points);
  mesh.normals.reserve(points);
  mesh.uvs.reserve(points);
  mesh.indices.reserve(quads * 6);
  for (int k = 0; k < 6; ++k) {
    const Face& f = kFaces[k];
    const std::vector<float>& cu = coords[k][0];
    const std::vector<float>& cv = coords[k][1];
    const uint32_t base = static_cast<uint32_t>(mesh.positions.size());
    for (float b : cv)
      for (float a : cu) {
        const glm::vec3 p = (f.n * 0.5f + f.u * a + f.v * b) * size;
        const glm::vec3 inner = glm::clamp(p, -(half - r), half - r);
        const glm::vec3 n = glm::normalize(p - inner);
        mesh.positions.push_back(inner + n * r);
        mesh.normals.push_back(n);
        mesh.uvs.emplace_back(a + 0.5f, b + 0.5f);
      }
    const uint32_t nu = static_cast<uint32_t>(cu.size()), nv = static_cast<uint32_t>(cv.size());
    for (uint32_t j = 0; j + 1 < nv; ++j)
      for (uint32_t i = 0; i + 1 < nu; ++i) {
        const uint32_t p0 = base + j * nu + i, p1 = p0 + 1, p3 = p0 + nu, p2 = p3 + 1;
        addTriangle(mesh, p0, p1, p2);
        addTriangle(mesh, p0, p2, p3);
      }
  }
  return mesh;
}

Mesh roundedCylinder(float edgeRadius, int segments, int edgeSegments) {
  segments = std::max(segments, 3);
  edgeSegments = std::max(edgeSegments, 1);
  const float e = std::clamp(edgeRadius, 0.0f, 0.5f);
  if (e <= 0.0f) return cylinder(segments);
  std::vector<ProfilePoint> profile = {{0.0f, 0.5f, {0, 1}}};
  arc(profile, {0.5f - e, 0.5f - e}, e, glm::half_pi<float>(), 0.0f, edgeSegments);
  arc(profile, {0.5f - e, -0.5f + e}, e, 0.0f, -glm::half_pi<float>(), edgeSegments);
  profile.push_back({0.0f, -0.5f, {0, -1}});
  return revolve("roundedCylinder", profile, segments);
}

std::shared_ptr<const Mesh> shared(std::string_view name) {
  static std::map<std::string, std::shared_ptr<const Mesh>, std::less<>> cache;
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  Mesh mesh;
  if (name == "box") mesh = box();
  else if (name == "sphere") mesh = sphere();
  else if (name == "cylinder") mesh = cylinder();
  else if (name == "capsule") mesh = capsule();
  else if (name == "plane") mesh = plane();
  else if (name == "roundedBox") mesh = roundedBox();
  else if (name == "roundedCylinder") mesh = roundedCylinder();
  else return nullptr;
  auto ptr = std::make_shared<const Mesh>(std::move(mesh));
  cache.emplace(std::string(name), ptr);
  return ptr;
}

}  // namespace ember::primitives
