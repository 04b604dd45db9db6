#include "engine/core/math.h"

#include <algorithm>
#include <cmath>

namespace ember::math {

bool positionsEqual(const glm::vec3& a, const glm::vec3& b) {
  const glm::vec3 d = a - b;
  return glm::dot(d, d) < kPositionEpsilonSq;
}

float easeOutBack(float v) {
  const float w = v - 1.0f;
  return w * w * (kBackC3 * w + kBackC1) + 1.0f;
}

glm::vec3 easeOutBack(const glm::vec3& a, const glm::vec3& b, float v) {
  return a + (b - a) * easeOutBack(v);
}

glm::vec3 easeInOutBack(const glm::vec3& a, const glm::vec3& b, float v) {
  const float s = kBackC1 * 1.525f;
  const float u = 2.0f * v;
  const glm::vec3 half = (b - a) / 2.0f;
  if (u < 1.0f) return a + half * (u * u * ((s + 1.0f) * u - s));
  const float w = u - 2.0f;
  return a + half * (w * w * ((s + 1.0f) * w + s) + 2.0f);
}

glm::vec3 lerpClamped(const glm::vec3& a, const glm::vec3& b, float t) {
  t = glm::clamp(t, 0.0f, 1.0f);
  return a + (b - a) * t;
}

float approachShare(float t, float dt) {
  constexpr float kStep = 1.0f / 60.0f;
  const int steps = std::max(1, static_cast<int>(std::ceil(dt / kStep - 1e-3f)));
  if (steps == 1) return glm::clamp(t, 0.0f, 1.0f);
  float remaining = 1.0f;
  for (int i = 0; i < steps; ++i) remaining *= 1.0f - glm::clamp(t + dt * static_cast<float>(i) / static_cast<float>(steps), 0.0f, 1.0f);
  return 1.0f - remaining;
}

glm::quat nlerp(const glm::quat& a, const glm::quat& b, float t) {
  t = glm::clamp(t, 0.0f, 1.0f);
  const glm::quat target = glm::dot(a, b) < 0.0f ? -b : b;
  glm::quat q{a.w + (target.w - a.w) * t, a.x + (target.x - a.x) * t, a.y + (target.y - a.y) * t,
              a.z + (target.z - a.z) * t};
  const float len = glm::length(q);
  return len > 0.0f ? q / len : glm::quat(1, 0, 0, 0);
}

glm::quat slerp(const glm::quat& a, const glm::quat& b, float t) {
  t = glm::clamp(t, 0.0f, 1.0f);
  const glm::quat target = glm::dot(a, b) < 0.0f ? -b : b;
  return glm::normalize(glm::slerp(a, target, t));
}

glm::quat lookRotation(const glm::vec3& forward, const glm::vec3& up) {
  const float len = glm::length(forward);
  if (len <= 1e-12f) return glm::quat(1, 0, 0, 0);
  const glm::vec3 z = forward / len;
  glm::vec3 x = glm::cross(up, z);
  if (glm::dot(x, x) < 1e-12f) {
    // Looking straight along `up`: any right axis will do; take one that is stable.
    x = glm::cross(std::abs(z.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0), z);
  }
  x = glm::normalize(x);
  const glm::vec3 y = glm::cross(z, x);
  return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

glm::vec3 moveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistance) {
  const glm::vec3 d = target - current;
  const float distSq = glm::dot(d, d);
  if (distSq == 0.0f || (maxDistance >= 0.0f && distSq <= maxDistance * maxDistance)) return target;
  const float dist = std::sqrt(distSq);
  return current + d / dist * maxDistance;
}

glm::quat fromEuler(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  return qy * qx * qz;
}

float wrapAngle(float degrees) {
  float a = std::fmod(degrees, 360.0f);
  if (a < 0.0f) a += 360.0f;
  if (a >= 360.0f) a -= 360.0f;  // -tiny + 360 rounds to 360
  return a;
}

glm::vec3 toEuler(const glm::quat& q) {
  // R = Ry * Rx * Rz; m[col][row].
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  const float r12 = m[2][1];
  const float sx = glm::clamp(-r12, -1.0f, 1.0f);
  float x, y, z;
  if (std::abs(sx) < 0.9999999f) {
    x = std::asin(sx);
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  return {wrapAngle(glm::degrees(x)), wrapAngle(glm::degrees(y)), wrapAngle(glm::degrees(z))};
}

}  // namespace ember::math
