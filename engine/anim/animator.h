#pragma once
// Plays an AnimatorController on its object: keeps the parameter values, the current state
// and its time, samples the state's clip onto the object and its descendants, takes
// transitions and fires clip events. Steps in its component update by Time::deltaTime.
// Names that the controller does not know (parameters, states) write one error line per
// name and are otherwise ignored. While its object is inactive the animator stands still;
// it keeps its state, time and parameters for when it is active again.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/scene/component.h"

namespace ember {

class GameObject;

class Animator : public Component {
 public:
  using EventMethod = std::function<void()>;
  /// Finds the method `method` of a component on `object`; an empty function when there is
  /// none. The data registry installs the one that reads its method tables.
  using MethodLookup = std::function<EventMethod(GameObject& object, std::string_view method)>;
  /// Installs `lookup` and returns the one it replaces.
  static MethodLookup setMethodLookup(MethodLookup lookup);

  float speed = 1.0f;  ///< multiplier on every state's playback

  /// Sets the controller and enters its default state with the parameters at their
  /// defaults. A controller with faults is refused with one error line per fault.
  void setController(std::shared_ptr<const AnimatorController> controller);
  const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }
  /// Reads the controller file and sets it; false (faults logged) when it cannot be used.
  bool loadController(const std::filesystem::path& file);

  void setBool(std::string_view name, bool value);
  bool getBool(std::string_view name) const;
  /// A trigger stays set until a transition that tests it fires (which clears it) or until
  /// resetTrigger.
  void setTrigger(std::string_view name);
  void resetTrigger(std::string_view name);
  /// Enters the state now, at time 0, and writes its first pose.
  void play(std::string_view stateName);

  /// Empty when no controller is set.
  std::string_view currentStateName() const;
  bool isInState(std::string_view name) const { return currentStateName() == name && current_ >= 0; }
  /// Seconds in the current state divided by its clip's length; 1 = one full pass.
  float normalizedTime() const;

  /// Binds an event method directly; takes precedence over the lookup.
  void bindEvent(std::string method, EventMethod fn);
  /// Event methods of the controller that neither a binding nor the lookup can resolve.
  std::vector<std::string> unresolvedEventMethods() const;

  /// Advances by `dt` seconds (scaled by `speed`); update() calls it with Time::deltaTime.
  void step(float dt);

  void update() override;

 private:
  void enter(int state);
  void samplePose();
  /// Fires events of the current clip in (from, to], or [from, to] on a state's first step;
  /// false when an event moved the animator to another state or switched it off.
  bool fireEvents(double from, double to, bool firstStep);
  bool fire(const std::string& method, const AnimationClip& clip);
  bool conditionsHold(const AnimatorTransition& t) const;
  int parameterOrReport(std::string_view name, const char* use, bool wantTrigger) const;
  void reportOnce(const std::string& key, const std::string& line) const;
  EventMethod* resolve(const std::string& method);

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<bool> values_;  ///< per parameter: bool value or trigger set
  int current_ = -1;
  double stateTime_ = 0.0;   ///< seconds in the current state, not wrapped
  bool firstStep_ = false;   ///< the next step is the first in this state
  uint64_t entries_ = 0;     ///< counts state entries, to notice a play() from an event
  std::vector<std::pair<std::string, EventMethod>> bound_;
  std::vector<std::pair<std::string, EventMethod>> resolved_;
  mutable std::set<std::string> reported_;
};

}  // namespace ember
