#pragma once
// A smooth path through control points, for things that move along an authored curve.
// The control points are a list of points local to the component's object, authored as a
// field; the object's transform places, turns and scales the path, and every query answers in
// world space (moving the object moves the path). The curve is a uniform Catmull-Rom spline
// that passes through every control point, its ends continued by mirroring the neighbouring
// point. Distances are measured along the curve through an arc-length table, rebuilt when the
// points or the transform change; "time" is a fraction of the length, 0 at the first point
// and 1 at the last.
// Queries take an end-of-path behaviour for distances or times beyond the ends: Loop wraps
// them around (the path is open, so it jumps from its end back to its start), Stop holds
// them at the nearer end.
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/enum_names.h"
#include "engine/scene/component.h"

namespace ember {

enum class EndOfPathInstruction { Loop, Stop };
inline constexpr auto endOfPathInstructionNames = std::to_array<EnumName<EndOfPathInstruction>>(
    {{EndOfPathInstruction::Loop, "loop"}, {EndOfPathInstruction::Stop, "stop"}});
static_assert(listsEveryValueInOrder(endOfPathInstructionNames));

class PathSpline : public Component {
 public:
  /// Control points in this object's local space, in path order; at least 2.
  std::vector<glm::vec3> points;

  /// World length of the curve.
  float length() const;
  glm::vec3 pointAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
  /// Forward along the curve's direction of travel, up leaning to world +y.
  glm::quat rotationAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
  /// Unit direction of travel.
  glm::vec3 directionAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
  /// `time` is the fraction of the length, 0 to 1.
  glm::vec3 pointAtTime(float time, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
  /// The time (0 to 1) of the curve point nearest to a world point.
  float closestTimeOnPath(const glm::vec3& worldPoint) const;

 private:
  static constexpr int kSamplesPerSegment = 32;
  struct Table {
    bool built = false;
    glm::mat4 matrix{0.0f};
    std::vector<glm::vec3> localPoints;
    std::vector<glm::vec3> world;      ///< control points in world space
    std::vector<glm::vec3> samples;    ///< curve points, kSamplesPerSegment per segment + 1
    std::vector<float> distances;      ///< arc length at each sample
  };
  const Table& table() const;
  /// Sample-space parameter (sample index + fraction) of a distance already brought in range.
  float parameterAt(float distance) const;
  float wrap(float distance, EndOfPathInstruction end) const;
  glm::vec3 evaluate(float parameter) const;
  glm::vec3 derivative(float parameter) const;

  mutable Table table_;
  mutable bool reportedTooFewPoints_ = false;
};

}  // namespace ember
