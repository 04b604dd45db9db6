#pragma once
// The asset an Animator plays: parameters, states (each with an optional clip) and
// transitions. Shared by every Animator that uses it and never changed while they play.
// Build one in code (tests, tools) with addBool / addTrigger / addState / addTransition,
// in that order, or read it from JSON (the shape is documented in anim.h).
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/animation_clip.h"
#include "engine/core/enum_names.h"

namespace ember {

enum class ParameterType { Bool, Trigger };
/// The parameter types as controller files spell them.
inline constexpr auto parameterTypeNames =
    std::to_array<EnumName<ParameterType>>({{ParameterType::Bool, "bool"}, {ParameterType::Trigger, "trigger"}});
static_assert(listsEveryValueInOrder(parameterTypeNames));

struct AnimatorParameter {
  std::string name;
  ParameterType type = ParameterType::Bool;
  bool defaultValue = false;
};

enum class ConditionMode { IsTrue, IsFalse, Triggered };

struct TransitionCondition {
  int parameter = -1;  ///< index into parameters()
  ConditionMode mode = ConditionMode::IsTrue;
};

struct AnimatorState {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;  ///< null: the state holds the pose
  float speed = 1.0f;                         ///< multiplier on the clip's playback rate
};

struct AnimatorTransition {
  static constexpr int kAnyState = -1;
  int from = kAnyState;  ///< state index, or kAnyState
  int to = 0;
  std::vector<TransitionCondition> conditions;  ///< all must hold
  /// When set, the transition also waits until the state's normalized time (seconds in
  /// the state / clip length; 1 = one pass) reaches this value.
  std::optional<float> exitTime;
  /// Any-state transitions only: whether it may fire while already in `to`.
  bool canTransitionToSelf = false;
};

class AnimatorController {
 public:
  /// Chains conditions onto the transition just added.
  class TransitionBuilder {
   public:
    TransitionBuilder& whenTrue(std::string_view boolParameter);
    TransitionBuilder& whenFalse(std::string_view boolParameter);
    TransitionBuilder& whenTriggered(std::string_view triggerParameter);
    TransitionBuilder& afterExitTime(float normalizedTime);
    TransitionBuilder& toSelf(bool allowed = true);

   private:
    friend class AnimatorController;
    TransitionBuilder(AnimatorController& c, size_t i) : controller_(c), index_(i) {}
    TransitionBuilder& condition(std::string_view name, ParameterType type, ConditionMode mode);
    AnimatorController& controller_;
    size_t index_;
  };

  std::string name;

  AnimatorController& addBool(std::string name, bool defaultValue = false);
  AnimatorController& addTrigger(std::string name);
  /// The first state added is the default one unless setDefaultState says otherwise.
  AnimatorState& addState(std::string name, std::shared_ptr<const AnimationClip> clip = nullptr);
  /// `from` "*" is any state. Unknown names are recorded in faults().
  TransitionBuilder addTransition(std::string_view from, std::string_view to);
  void setDefaultState(std::string_view name);

  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
  const std::vector<AnimatorState>& states() const { return states_; }
  const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
  int defaultState() const { return defaultState_; }
  /// -1 when there is none of that name.
  int stateIndex(std::string_view name) const;
  int parameterIndex(std::string_view name) const;
  /// Every method named by an event of any state's clip, once each.
  std::vector<std::string> eventMethods() const;

  /// What was wrong in building it (unknown names, duplicates, transitions without any
  /// condition or exit time, no states). An Animator refuses a controller with faults.
  std::vector<std::string> faults() const;

  /// A clip file read for a controller: its JSON and the name its faults are prefixed with.
  struct ClipFile {
    std::shared_ptr<const nlohmann::json> json;
    std::string where;
  };
  /// Reads the clip file `name` (relative to the controller's folder, never above it); nullopt
  /// with `error` saying why when it cannot.
  using ClipFileReader = std::function<std::optional<ClipFile>(const std::string& name, std::string& error)>;
  /// Reads clip files from `folder`: regular files only, parsed with the nesting limit.
  static ClipFileReader clipFilesIn(std::filesystem::path folder);

  /// Reads a controller. `where` prefixes faults; clip files come from `readClip`.
  /// Null when there was any fault (all are appended).
  static std::shared_ptr<AnimatorController> fromJson(const nlohmann::json& json, const std::string& where,
                                                      const ClipFileReader& readClip,
                                                      std::vector<std::string>& faults);
  /// Reads a controller file; null with faults appended when it cannot be read or is wrong.
  static std::shared_ptr<AnimatorController> load(const std::filesystem::path& file, std::vector<std::string>& faults);

 private:
  bool nameTaken(std::string_view name, bool state) const;

  std::vector<AnimatorParameter> parameters_;
  std::vector<AnimatorState> states_;
  std::vector<AnimatorTransition> transitions_;
  int defaultState_ = -1;
  std::vector<std::string> faults_;
};

}  // namespace ember
