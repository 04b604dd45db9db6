#pragma once
// A clip: transform keys of the animator's object or its descendants, sampled with linear
// interpolation and held before the first and after the last key, plus events that call
// a method by name when playback passes their time.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/core/enum_names.h"

namespace ember {

class Transform;

enum class CurveProperty { Position, Euler, Scale };
/// The curve properties as clip files spell them.
inline constexpr auto curvePropertyNames = std::to_array<EnumName<CurveProperty>>(
    {{CurveProperty::Position, "position"}, {CurveProperty::Euler, "euler"}, {CurveProperty::Scale, "scale"}});
static_assert(listsEveryValueInOrder(curvePropertyNames));

struct Keyframe {
  float time = 0.0f;  ///< seconds from the clip start
  glm::vec3 value{0.0f};
};

/// Keys of one local transform property (position, Euler angles in degrees, or scale).
struct TransformCurve {
  /// Slash-separated child names below the animator's object; empty: the object itself.
  std::string path;
  CurveProperty property = CurveProperty::Position;
  std::vector<Keyframe> keys;  ///< ascending time

  glm::vec3 sample(float time) const;
};

struct AnimationEvent {
  float time = 0.0f;   ///< seconds from the clip start
  std::string method;  ///< a method of a component on the animator's object
};

class AnimationClip {
 public:
  std::string name;
  bool loop = false;
  std::vector<TransformCurve> curves;
  std::vector<AnimationEvent> events;  ///< ascending time

  /// Adds a key, keeping the curve of (path, property) sorted by time.
  AnimationClip& key(const std::string& path, CurveProperty property, float time, const glm::vec3& value);
  AnimationClip& event(float time, std::string method);
  /// Sets the length; without it the clip lasts until its last key or event.
  AnimationClip& setLength(float seconds) {
    length_ = seconds;
    return *this;
  }
  /// Seconds of one pass.
  float length() const;

  /// Writes the pose at `time` (clamped to the clip) onto `root` and its descendants.
  /// Paths that lead nowhere are skipped; they are added to `missing` when it is given, each
  /// once, as missingPaths() lists them (a frame's sampling finds each path once).
  void apply(float time, Transform& root, std::vector<std::string_view>* missing = nullptr) const;
  std::vector<std::string> missingPaths(const Transform& root) const;

  /// Reads a clip object (see anim.h for the shape); faults are appended, prefixed with `where`.
  static std::shared_ptr<AnimationClip> fromJson(const nlohmann::json& json, const std::string& where,
                                                 std::vector<std::string>& faults);

 private:
  float length_ = -1.0f;
};

}  // namespace ember
