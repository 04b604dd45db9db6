/*
 * Builds and checks the controller asset, either through chained add calls or from JSON, turning
 * names into vector indexes as it goes. The building methods don't stop at a mistake: they record
 * it in `faults_` and carry on, so one pass can report several. `fromJson` drives those same
 * methods section by section, with parameters, clips and states ahead of the default state and
 * transitions that refer to them, and copies their recorded faults into the caller's list with a
 * position in front. `load` supplies it with the parsed file and a reader for clip files in the
 * same folder.
 */
#include "engine/anim/animator_controller.h"

#include <algorithm>

#include "engine/core/json_text.h"

namespace ember {
namespace {

std::string inQuotes(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Adds a fault for each key of `j` outside `allowed`, so a misspelt optional key gets reported
// instead of silently leaving its default in force.
void checkKeys(const nlohmann::json& j, std::initializer_list<const char*> allowed, const std::string& where,
               std::vector<std::string>& faults) {
  for (const auto& item : j.items())
    if (std::none_of(allowed.begin(), allowed.end(), [&](const char* a) { return item.key() == a; }))
      faults.push_back(where + ": unknown key " + inQuotes(item.key()));
}

/// A clip file path relative to the controller's folder, refused when it climbs out.
bool insideBase(const std::filesystem::path& relative) {
  if (relative.is_absolute()) return false;
  // Normalizing first folds inner steps away, so "a/../run.json" becomes "run.json" and passes,
  // while "a/../../run.json" becomes "../run.json" and is refused. The test works on the path's
  // text, so the file need not exist.
  for (const auto& part : relative.lexically_normal())
    if (part == "..") return false;
  return true;
}

/// The string at `key`, `fallback` when it is absent; a fault naming the field when it is there
/// but not a string.
std::string stringAt(const nlohmann::json& j, const char* key, const char* fallback, const std::string& where,
                     std::vector<std::string>& faults) {
  const auto it = j.find(key);
  if (it == j.end()) return fallback;
  if (it->is_string()) return it->get<std::string>();
  faults.push_back(where + "." + key + ": must be a string");
  // The fallback is returned after a fault too, which lets the caller keep reading and collect
  // further faults.
  return fallback;
}

/// A controller or clip file: regular files only, for a pipe would block the read.
std::optional<nlohmann::json> readRegularJsonFile(const std::filesystem::path& file, std::string& error) {
  std::error_code ec;
  // The `error_code` overload keeps a file system error from throwing. A missing file also ends up
  // here, with the same message.
  if (!std::filesystem::is_regular_file(file, ec)) {
    error = "not a regular file";
    return std::nullopt;
  }
  return readJsonFile<nlohmann::json>(file, error);
}

}  // namespace

AnimatorController::ClipFileReader AnimatorController::clipFilesIn(std::filesystem::path folder) {
  // The folder is moved into the closure because the returned reader outlives this call.
  return [folder = std::move(folder)](const std::string& name, std::string& error) -> std::optional<ClipFile> {
    const std::filesystem::path file = folder / name;
    auto json = readRegularJsonFile(file, error);
    if (!json) {
      // `error` already holds the reason from the read; the path is put in front of it, so the
      // right-hand side must use the old value before it is overwritten.
      error = inQuotes(file.string()) + ": " + error;
      return std::nullopt;
    }
    return ClipFile{std::make_shared<const nlohmann::json>(std::move(*json)), file.string()};
  };
}

// States and parameters are looked up separately, so a state and a parameter may share a name; two
// of the same kind may not.
bool AnimatorController::nameTaken(std::string_view n, bool state) const {
  return state ? stateIndex(n) >= 0 : parameterIndex(n) >= 0;
}

AnimatorController& AnimatorController::addBool(std::string n, bool defaultValue) {
  // On a duplicate the first declaration stays and the second is dropped. `n` is moved only in the
  // branch that stores it, after the check has read it.
  if (nameTaken(n, false)) faults_.push_back("parameter " + inQuotes(n) + " is declared twice");
  else parameters_.push_back({std::move(n), ParameterType::Bool, defaultValue});
  return *this;
}

AnimatorController& AnimatorController::addTrigger(std::string n) {
  if (nameTaken(n, false)) faults_.push_back("parameter " + inQuotes(n) + " is declared twice");
  else parameters_.push_back({std::move(n), ParameterType::Trigger, false});
  return *this;
}

// Appends the state even when its name is a duplicate, because a reference has to be returned;
// lookups by name then find the earlier one. The reference points into `states_`, so the next
// `addState` may invalidate it: set fields such as `speed` before adding another state.
AnimatorState& AnimatorController::addState(std::string n, std::shared_ptr<const AnimationClip> clip) {
  if (nameTaken(n, true)) faults_.push_back("state " + inQuotes(n) + " is declared twice");
  states_.push_back({std::move(n), std::move(clip), 1.0f});
  if (defaultState_ < 0) defaultState_ = 0;
  return states_.back();
}

// Resolves both names at once, so the states must have been added before. The transition is stored
// even with an unknown name, which gives the builder a valid entry to write to. The builder keeps
// an index rather than a pointer, so it survives `transitions_` growing.
AnimatorController::TransitionBuilder AnimatorController::addTransition(std::string_view from, std::string_view to) {
  AnimatorTransition t;
  t.from = from == "*" ? AnimatorTransition::kAnyState : stateIndex(from);
  t.to = stateIndex(to);
  // `kAnyState` and the "not found" result of `stateIndex` are both -1, so the stored index can't
  // tell them apart. Comparing the text with "*" does, and the recorded fault marks a misspelt
  // source state that would otherwise read as any state.
  if (from != "*" && t.from < 0) faults_.push_back("transition from unknown state " + inQuotes(from));
  if (t.to < 0) faults_.push_back("transition to unknown state " + inQuotes(to));
  transitions_.push_back(t);
  return TransitionBuilder(*this, transitions_.size() - 1);
}

void AnimatorController::setDefaultState(std::string_view n) {
  const int i = stateIndex(n);
  // An unknown name leaves the earlier default in place, normally state 0.
  if (i < 0) faults_.push_back("default state " + inQuotes(n) + " is not a state");
  else defaultState_ = i;
}

int AnimatorController::stateIndex(std::string_view n) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == n) return static_cast<int>(i);
  return -1;
}

int AnimatorController::parameterIndex(std::string_view n) const {
  for (size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].name == n) return static_cast<int>(i);
  return -1;
}

// Returns the faults recorded while building plus checks that make sense only on the finished
// controller. Those are computed on each call and not stored, so calling this early or repeatedly
// leaves nothing stale behind.
std::vector<std::string> AnimatorController::faults() const {
  std::vector<std::string> out = faults_;
  if (states_.empty()) out.push_back("has no states");
  for (size_t i = 0; i < transitions_.size(); ++i)
    if (transitions_[i].conditions.empty() && !transitions_[i].exitTime)
      out.push_back("transition " + std::to_string(i) +
                    " needs at least one condition or an exit time, or it would fire every frame");
  return out;
}

// Methods come out in the order they are first met, going through the states and then each clip's
// events. States without a clip are skipped.
std::vector<std::string> AnimatorController::eventMethods() const {
  std::vector<std::string> out;
  for (const AnimatorState& s : states_)
    if (s.clip)
      for (const AnimationEvent& e : s.clip->events)
        if (std::find(out.begin(), out.end(), e.method) == out.end()) out.push_back(e.method);
  return out;
}

// Shared by the three `when` methods: resolves the parameter to its index and requires its
// declared type to match, so a trigger can't be tested as a bool. A refused condition is not
// added; if it was the transition's only one and there is no exit time, `faults()` reports the
// transition as well.
AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::condition(std::string_view n,
                                                                                      ParameterType type,
                                                                                      ConditionMode mode) {
  const int p = controller_.parameterIndex(n);
  if (p < 0) {
    controller_.faults_.push_back("transition condition on unknown parameter " + inQuotes(n));
  } else if (controller_.parameters_[static_cast<size_t>(p)].type != type) {
    controller_.faults_.push_back("transition condition treats parameter " + inQuotes(n) + " as a " +
                                  std::string(nameIn(parameterTypeNames, type)) + ", but it is not one");
  } else {
    controller_.transitions_[index_].conditions.push_back({p, mode});
  }
  return *this;
}

AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::whenTrue(std::string_view n) {
  return condition(n, ParameterType::Bool, ConditionMode::IsTrue);
}
AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::whenFalse(std::string_view n) {
  return condition(n, ParameterType::Bool, ConditionMode::IsFalse);
}
AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::whenTriggered(std::string_view n) {
  return condition(n, ParameterType::Trigger, ConditionMode::Triggered);
}
AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::afterExitTime(float normalizedTime) {
  // There is one exit time per transition, so a second call replaces the first, whereas conditions
  // accumulate.
  controller_.transitions_[index_].exitTime = normalizedTime;
  return *this;
}
AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::toSelf(bool allowed) {
  controller_.transitions_[index_].canTransitionToSelf = allowed;
  return *this;
}

std::shared_ptr<AnimatorController> AnimatorController::fromJson(const nlohmann::json& json, const std::string& where,
                                                                 const ClipFileReader& readClip,
                                                                 std::vector<std::string>& faults) {
  // The caller's list may already hold entries, so success means "nothing added" rather than
  // "empty": with 2 faults on entry and 3 at the end, the result is null.
  const size_t before = faults.size();
  if (!json.is_object()) {
    faults.push_back(where + ": a controller must be a JSON object");
    return nullptr;
  }
  checkKeys(json, {"name", "parameters", "clips", "states", "defaultState", "transitions"}, where, faults);
  auto c = std::make_shared<AnimatorController>();
  c->name = stringAt(json, "name", "", where, faults);

  const nlohmann::json params = json.value("parameters", nlohmann::json::array());
  for (size_t i = 0; params.is_array() && i < params.size(); ++i) {
    const std::string at = where + ".parameters[" + std::to_string(i) + "]";
    const nlohmann::json& p = params[i];
    if (!p.is_object() || !p.contains("name") || !p["name"].is_string()) {
      faults.push_back(at + ": must be {\"name\", \"type\": " + choiceOf(parameterTypeNames) + "}");
      continue;
    }
    checkKeys(p, {"name", "type", "default"}, at, faults);
    const std::optional<ParameterType> type = valueIn(parameterTypeNames, stringAt(p, "type", "", at, faults));
    if (type == ParameterType::Bool) {
      const nlohmann::json def = p.value("default", nlohmann::json(false));
      if (!def.is_boolean()) faults.push_back(at + ".default: must be true or false");
      // `get<bool>` throws on another type, hence the type test in front of it. The parameter is
      // added even after a bad default, so conditions naming it don't also fail as unknown.
      c->addBool(p["name"].get<std::string>(), def.is_boolean() && def.get<bool>());
    } else if (type == ParameterType::Trigger) {
      c->addTrigger(p["name"].get<std::string>());
    } else if (!p.contains("type") || p["type"].is_string()) {
      faults.push_back(at + ".type: must be " + choiceOf(parameterTypeNames));
    }
  }

  // Clips parsed from "clips", paired with their key. States find them by that key and not by the
  // clip's own name: a clip under "run" that calls itself "Run fast" is referred to as "run".
  // Entries are parsed whether or not a state uses them, so a fault in an unused clip still fails
  // the controller.
  std::vector<std::pair<std::string, std::shared_ptr<AnimationClip>>> named;
  const nlohmann::json clips = json.value("clips", nlohmann::json::object());
  if (!clips.is_object()) {
    faults.push_back(where + ".clips: must be an object of clips by name");
  } else {
    for (const auto& [clipName, clipJson] : clips.items()) {
      auto clip = AnimationClip::fromJson(clipJson, where + ".clips." + clipName, faults);
      if (!clip) continue;
      if (clip->name.empty()) clip->name = clipName;
      named.emplace_back(clipName, clip);
    }
  }

  const nlohmann::json states = json.value("states", nlohmann::json::array());
  if (!states.is_array()) faults.push_back(where + ".states: must be an array");
  for (size_t i = 0; states.is_array() && i < states.size(); ++i) {
    const std::string at = where + ".states[" + std::to_string(i) + "]";
    const nlohmann::json& s = states[i];
    if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) {
      faults.push_back(at + ": must be {\"name\", \"clip\"?, \"speed\"?}");
      continue;
    }
    checkKeys(s, {"name", "clip", "speed"}, at, faults);
    std::shared_ptr<const AnimationClip> clip;
    if (s.contains("clip")) {
      const nlohmann::json& cj = s["clip"];
      if (cj.is_object()) {
        auto inline_ = AnimationClip::fromJson(cj, at + ".clip", faults);
        if (inline_ && inline_->name.empty()) inline_->name = s["name"].get<std::string>();
        clip = inline_;
      } else if (cj.is_string() && cj.get<std::string>().ends_with(".json")) {
        const std::filesystem::path rel(cj.get<std::string>());
        std::string error;
        // The path is checked before `readClip` runs, so a reader is not asked for a file outside
        // the controller's folder.
        if (!insideBase(rel)) {
          faults.push_back(at + ".clip: " + inQuotes(rel.string()) + " leaves the controller's folder");
        } else if (auto file = readClip(cj.get<std::string>(), error)) {
          auto loaded = AnimationClip::fromJson(*file->json, file->where, faults);
          if (loaded && loaded->name.empty()) loaded->name = rel.stem().string();
          clip = loaded;
        } else {
          faults.push_back(at + ".clip: " + error);
        }
      } else if (cj.is_string()) {
        auto it = std::find_if(named.begin(), named.end(), [&](const auto& n) { return n.first == cj.get<std::string>(); });
        if (it == named.end()) faults.push_back(at + ".clip: no clip named " + inQuotes(cj.get<std::string>()) + " in \"clips\"");
        else clip = it->second;
      } else {
        faults.push_back(at + ".clip: must be a clip name, a clip file (*.json) or a clip object");
      }
    }
    // Added even when its clip was faulty, so that transitions naming this state don't produce
    // follow-on faults. The reference is used only within this pass of the loop, before the next
    // `addState`.
    AnimatorState& state = c->addState(s["name"].get<std::string>(), clip);
    if (s.contains("speed")) {
      // 0 is accepted and negative speeds are refused; without the key the state keeps 1.
      if (s["speed"].is_number() && s["speed"].get<float>() >= 0.0f) state.speed = s["speed"].get<float>();
      else faults.push_back(at + ".speed: must be a number, 0 or more");
    }
  }
  // Has to follow the states loop, since the name is resolved immediately.
  if (json.contains("defaultState")) {
    if (json["defaultState"].is_string()) c->setDefaultState(json["defaultState"].get<std::string>());
    else faults.push_back(where + ".defaultState: must be a state name");
  }

  const nlohmann::json transitions = json.value("transitions", nlohmann::json::array());
  if (!transitions.is_array()) faults.push_back(where + ".transitions: must be an array");
  for (size_t i = 0; transitions.is_array() && i < transitions.size(); ++i) {
    const std::string at = where + ".transitions[" + std::to_string(i) + "]";
    const nlohmann::json& t = transitions[i];
    if (!t.is_object() || !t.contains("from") || !t["from"].is_string() || !t.contains("to") || !t["to"].is_string()) {
      faults.push_back(at + ": must be {\"from\": state or \"*\", \"to\": state, \"conditions\"?, \"exitTime\"?}");
      continue;
    }
    checkKeys(t, {"from", "to", "conditions", "exitTime", "canTransitionToSelf"}, at, faults);
    // Remembers how many faults the controller held before this transition, so those the builder
    // adds can be told apart. With 1 earlier fault and 2 new ones, entries 1 and 2 are copied out
    // with this transition's position, and the resize back to 1 stops the final pass from
    // reporting them again.
    const size_t buildFaults = c->faults_.size();
    TransitionBuilder b = c->addTransition(t["from"].get<std::string>(), t["to"].get<std::string>());
    if (t.contains("exitTime")) {
      if (t["exitTime"].is_number()) b.afterExitTime(t["exitTime"].get<float>());
      else faults.push_back(at + ".exitTime: must be a number (1 = the end of the clip)");
    }
    if (t.contains("canTransitionToSelf")) {
      if (t["canTransitionToSelf"].is_boolean()) b.toSelf(t["canTransitionToSelf"].get<bool>());
      else faults.push_back(at + ".canTransitionToSelf: must be true or false");
    }
    const nlohmann::json conds = t.value("conditions", nlohmann::json::array());
    for (size_t k = 0; conds.is_array() && k < conds.size(); ++k) {
      const nlohmann::json& cond = conds[k];
      const std::string cat = at + ".conditions[" + std::to_string(k) + "]";
      if (cond.is_object() && cond.contains("trigger") && cond["trigger"].is_string() && cond.size() == 1) {
        // The size tests refuse extra keys: a trigger condition has exactly one key, and a bool
        // condition has "bool" alone or together with "is". So {"bool": "run", "if": false} is a
        // fault instead of being read as true.
        b.whenTriggered(cond["trigger"].get<std::string>());
      } else if (cond.is_object() && cond.contains("bool") && cond["bool"].is_string() &&
                 cond.value("is", nlohmann::json(true)).is_boolean() && cond.size() <= 2 &&
                 (cond.size() == 1 || cond.contains("is"))) {
        // A missing "is" means true. The branch condition has already established that a present
        // "is" is a boolean, so `value` can't throw a type error here.
        if (cond.value("is", true)) b.whenTrue(cond["bool"].get<std::string>());
        else b.whenFalse(cond["bool"].get<std::string>());
      } else {
        faults.push_back(cat + ": must be {\"trigger\": name} or {\"bool\": name, \"is\": true | false}");
      }
    }
    if (!conds.is_array()) faults.push_back(at + ".conditions: must be an array");
    for (size_t f = buildFaults; f < c->faults_.size(); ++f) faults.push_back(at + ": " + c->faults_[f]);
    c->faults_.resize(buildFaults);
  }
  // Collects what is still recorded on the controller, such as duplicate names or an unknown
  // default state, together with the whole-controller checks. It must run after the last
  // transition is built.
  for (const std::string& f : c->faults()) faults.push_back(where + ": " + f);
  c->faults_.clear();
  return faults.size() == before ? c : nullptr;
}

std::shared_ptr<AnimatorController> AnimatorController::load(const std::filesystem::path& file,
                                                             std::vector<std::string>& faults) {
  std::string error;
  const auto json = readRegularJsonFile(file, error);
  if (!json) {
    faults.push_back(file.string() + ": " + error);
    return nullptr;
  }
  // Clip paths are relative to the controller file, not the working directory. For a bare file
  // name the parent path is empty, and the two coincide.
  auto c = fromJson(*json, file.string(), clipFilesIn(file.parent_path()), faults);
  // An unnamed controller takes its file's stem: "anims/hero.json" gives "hero".
  if (c && c->name.empty()) c->name = file.stem().string();
  return c;
}

}  // namespace ember
