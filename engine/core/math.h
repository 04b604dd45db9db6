#pragma once
// Vector and rotation helpers with the exact formulas the game's motion relies on.
// Conventions: y is up, a rotation's forward axis is local +z, angles are in degrees,
// Euler angles apply z first, then x, then y (q = qy * qx * qz).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace ember::math {

/// Squared distance below which two positions count as equal.
inline constexpr float kPositionEpsilonSq = 9.9999994e-11f;
/// Overshoot constants of the back easings.
inline constexpr float kBackC1 = 1.70158f;
inline constexpr float kBackC3 = kBackC1 + 1.0f;

bool positionsEqual(const glm::vec3& a, const glm::vec3& b);

/// a + (b - a) * (w^2 * (c3*w + c1) + 1) with w = v - 1; not clamped.
glm::vec3 easeOutBack(const glm::vec3& a, const glm::vec3& b, float v);
float easeOutBack(float v);
/// Penner's in-out back with s = c1 * 1.525 (single precision); not clamped.
glm::vec3 easeInOutBack(const glm::vec3& a, const glm::vec3& b, float v);

/// Linear interpolation with t clamped to [0, 1].
glm::vec3 lerpClamped(const glm::vec3& a, const glm::vec3& b, float t);
/// The share of the remaining way an approach move covers in one frame of `dt` seconds: a move
/// that interpolates from where it is towards its target by a factor `t` that grows by the
/// frame's delta time. A slow frame is taken as steps of 1/60 s, so the move arrives as close
/// as it does at 60 frames a second; a frame of 1/60 s or less gives exactly clamp(t, 0, 1).
float approachShare(float t, float dt);
/// Normalized linear interpolation along the shorter arc, t clamped to [0, 1].
glm::quat nlerp(const glm::quat& a, const glm::quat& b, float t);
/// Spherical interpolation along the shorter arc, t clamped to [0, 1].
glm::quat slerp(const glm::quat& a, const glm::quat& b, float t);
/// The rotation whose +z points along `forward` and whose +y leans towards `up`.
/// A zero forward gives the identity.
glm::quat lookRotation(const glm::vec3& forward, const glm::vec3& up = {0, 1, 0});
/// Moves `current` towards `target` by at most `maxDistance`, landing on it when nearer.
glm::vec3 moveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistance);

/// Rotation from Euler angles in degrees (z, then x, then y).
glm::quat fromEuler(const glm::vec3& degrees);
/// Euler angles in degrees of `q`, each in [0, 360).
glm::vec3 toEuler(const glm::quat& q);
/// `degrees` wrapped into [0, 360).
float wrapAngle(float degrees);

}  // namespace ember::math
