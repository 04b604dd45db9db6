#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/game_object.h"

namespace ember {
namespace {

Animator::MethodLookup& methodLookup() {
  static Animator::MethodLookup lookup;
  return lookup;
}

}  // namespace

Animator::MethodLookup Animator::setMethodLookup(MethodLookup lookup) {
  return std::exchange(methodLookup(), std::move(lookup));
}

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
  if (controller) {
    const std::vector<std::string> faults = controller->faults();
    if (!faults.empty()) {
      for (const std::string& f : faults)
        Log::error("Animator on '" + gameObject().path() + "': controller '" + controller->name + "' " + f);
      return;
    }
  }
  controller_ = std::move(controller);
  resolved_.clear();
  reported_.clear();
  values_.clear();
  current_ = -1;
  if (!controller_) return;
  for (const AnimatorParameter& p : controller_->parameters()) values_.push_back(p.defaultValue);
  enter(controller_->defaultState());
}

bool Animator::loadController(const std::filesystem::path& file) {
  std::vector<std::string> faults;
  auto c = AnimatorController::load(file, faults);
  for (const std::string& f : faults) Log::error(f);
  if (!c) return false;
  setController(std::move(c));
  return controller_ != nullptr;
}

void Animator::reportOnce(const std::string& key, const std::string& line) const {
  if (reported_.insert(key).second) Log::error("Animator on '" + gameObject().path() + "': " + line);
}

int Animator::parameterOrReport(std::string_view name, const char* use, bool wantTrigger) const {
  if (!controller_) {
    reportOnce("#nocontroller", std::string(use) + " before a controller is set (set or load one first)");
    return -1;
  }
  const int i = controller_->parameterIndex(name);
  if (i < 0) {
    reportOnce("param:" + std::string(name), "no parameter \"" + std::string(name) + "\" in controller '" +
                                                 controller_->name + "' (" + use + " ignored)");
    return -1;
  }
  const ParameterType type = controller_->parameters()[static_cast<size_t>(i)].type;
  const bool isTrigger = type == ParameterType::Trigger;
  if (isTrigger != wantTrigger) {
    reportOnce("type:" + std::string(name), "parameter \"" + std::string(name) + "\" is a " +
                                                std::string(nameIn(parameterTypeNames, type)) + "; use " +
                                                (isTrigger ? "setTrigger / resetTrigger" : "setBool / getBool") +
                                                " (" + use + " ignored)");
    return -1;
  }
  return i;
}

void Animator::setBool(std::string_view name, bool value) {
  const int i = parameterOrReport(name, "setBool", false);
  if (i >= 0) values_[static_cast<size_t>(i)] = value;
}

bool Animator::getBool(std::string_view name) const {
  const int i = parameterOrReport(name, "getBool", false);
  return i >= 0 && values_[static_cast<size_t>(i)];
}

void Animator::setTrigger(std::string_view name) {
  const int i = parameterOrReport(name, "setTrigger", true);
  if (i >= 0) values_[static_cast<size_t>(i)] = true;
}

void Animator::resetTrigger(std::string_view name) {
  const int i = parameterOrReport(name, "resetTrigger", true);
  if (i >= 0) values_[static_cast<size_t>(i)] = false;
}

void Animator::play(std::string_view stateName) {
  if (!controller_) {
    reportOnce("#nocontroller", "play before a controller is set (set or load one first)");
    return;
  }
  const int s = controller_->stateIndex(stateName);
  if (s < 0) {
    reportOnce("state:" + std::string(stateName), "no state \"" + std::string(stateName) + "\" in controller '" +
                                                       controller_->name + "' (play ignored)");
    return;
  }
  enter(s);
}

std::string_view Animator::currentStateName() const {
  if (!controller_ || current_ < 0) return {};
  return controller_->states()[static_cast<size_t>(current_)].name;
}

float Animator::normalizedTime() const {
  if (!controller_ || current_ < 0) return 0.0f;
  const auto& clip = controller_->states()[static_cast<size_t>(current_)].clip;
  const float length = clip ? clip->length() : 0.0f;
  return length > 0.0f ? static_cast<float>(stateTime_ / length) : 1.0f;
}

void Animator::bindEvent(std::string method, EventMethod fn) {
  auto it = std::find_if(bound_.begin(), bound_.end(), [&](const auto& b) { return b.first == method; });
  if (it != bound_.end()) it->second = std::move(fn);
  else bound_.emplace_back(std::move(method), std::move(fn));
}

Animator::EventMethod* Animator::resolve(const std::string& method) {
  for (auto& b : bound_)
    if (b.first == method && b.second) return &b.second;
  for (auto& r : resolved_)
    if (r.first == method) return r.second ? &r.second : nullptr;
  EventMethod fn = methodLookup() ? methodLookup()(gameObject(), method) : EventMethod{};
  resolved_.emplace_back(method, std::move(fn));
  return resolved_.back().second ? &resolved_.back().second : nullptr;
}

std::vector<std::string> Animator::unresolvedEventMethods() const {
  std::vector<std::string> out;
  if (!controller_) return out;
  for (const std::string& m : controller_->eventMethods()) {
    const bool bound = std::any_of(bound_.begin(), bound_.end(), [&](const auto& b) { return b.first == m && b.second; });
    if (!bound && !(methodLookup() && methodLookup()(gameObject(), m))) out.push_back(m);
  }
  return out;
}

void Animator::enter(int state) {
  current_ = state;
  stateTime_ = 0.0;
  firstStep_ = true;
  ++entries_;
  samplePose();
}

void Animator::samplePose() {
  if (!controller_ || current_ < 0) return;
  const AnimatorState& s = controller_->states()[static_cast<size_t>(current_)];
  if (!s.clip) return;
  const float length = s.clip->length();
  double t = stateTime_;
  if (s.clip->loop && length > 0.0f) t = std::fmod(t, static_cast<double>(length));
  std::vector<std::string_view> missing;
  s.clip->apply(static_cast<float>(t), transform(), &missing);
  for (const std::string_view path : missing)
    reportOnce("path:" + std::string(path),
               "clip '" + s.clip->name + "' animates \"" + std::string(path) + "\", which is not below this object");
}

bool Animator::fire(const std::string& method, const AnimationClip& clip) {
  EventMethod* fn = resolve(method);
  if (!fn) {
    reportOnce("event:" + method, "animation event \"" + method + "\" of clip '" + clip.name +
                                      "' has no method of that name on this object's components (bind it)");
    return true;
  }
  const ObjectId self = id();
  const uint64_t entries = entries_;
  (*fn)();
  // The method may have switched the state, or deactivated or destroyed this object.
  return Object::find(self) && isActiveAndEnabled() && entries_ == entries;
}

bool Animator::fireEvents(double from, double to, bool firstStep) {
  const AnimatorState& s = controller_->states()[static_cast<size_t>(current_)];
  if (!s.clip || s.clip->events.empty()) return true;
  const AnimationClip& clip = *s.clip;
  const double length = clip.length();
  auto inWindow = [&](double t) { return (t > from || (firstStep && t >= from)) && t <= to; };
  if (!clip.loop || length <= 0.0) {
    // A clip that does not loop holds its end: each event's time is passed once.
    for (const AnimationEvent& e : clip.events)
      if (inWindow(e.time) && !fire(e.method, clip)) return false;
    return true;
  }
  // Every pass of a looping clip fires its events again, even several passes in one step.
  const auto firstPass = static_cast<long>(std::floor(from / length));
  const auto lastPass = static_cast<long>(std::floor(to / length));
  for (long pass = firstPass; pass <= lastPass; ++pass)
    for (const AnimationEvent& e : clip.events)
      if (inWindow(pass * length + e.time) && !fire(e.method, clip)) return false;
  return true;
}

bool Animator::conditionsHold(const AnimatorTransition& t) const {
  for (const TransitionCondition& c : t.conditions) {
    const bool v = values_[static_cast<size_t>(c.parameter)];
    if ((c.mode == ConditionMode::IsFalse) == v) return false;
  }
  if (t.exitTime && normalizedTime() < *t.exitTime) return false;
  return true;
}

void Animator::step(float dt) {
  if (!controller_ || current_ < 0) return;
  const AnimatorState& s = controller_->states()[static_cast<size_t>(current_)];
  const double from = stateTime_;
  double to = from + static_cast<double>(std::max(0.0f, dt * speed * s.speed));
  if (s.clip && !s.clip->loop) to = std::min(to, std::max(from, static_cast<double>(s.clip->length())));
  stateTime_ = to;
  const bool first = firstStep_;
  firstStep_ = false;
  if (!fireEvents(from, to, first)) return;
  samplePose();
  // Any-state transitions are tested first, then the current state's; the first that holds
  // fires and consumes the triggers it tested. At most one transition per step.
  for (int pass = 0; pass < 2; ++pass) {
    for (const AnimatorTransition& t : controller_->transitions()) {
      const bool any = t.from == AnimatorTransition::kAnyState;
      if ((pass == 0) != any) continue;
      if (!any && t.from != current_) continue;
      if (any && t.to == current_ && !t.canTransitionToSelf) continue;
      if (!conditionsHold(t)) continue;
      for (const TransitionCondition& c : t.conditions)
        if (c.mode == ConditionMode::Triggered) values_[static_cast<size_t>(c.parameter)] = false;
      enter(t.to);
      return;
    }
  }
}

void Animator::update() { step(Time::deltaTime()); }

}  // namespace ember
