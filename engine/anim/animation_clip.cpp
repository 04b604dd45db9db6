#include "engine/anim/animation_clip.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/scene/transform.h"

namespace ember {
namespace {

bool readVec3(const nlohmann::json& j, glm::vec3& out) {
  if (!j.is_array() || j.size() != 3) return false;
  for (const auto& v : j)
    if (!v.is_number()) return false;
  out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
  return true;
}

void checkKeys(const nlohmann::json& j, std::initializer_list<const char*> allowed, const std::string& where,
               std::vector<std::string>& faults) {
  for (const auto& item : j.items()) {
    if (std::none_of(allowed.begin(), allowed.end(), [&](const char* a) { return item.key() == a; })) {
      std::string list;
      for (const char* a : allowed) list += std::string(list.empty() ? "" : ", ") + a;
      faults.push_back(where + ": unknown key \"" + item.key() + "\" (expected " + list + ")");
    }
  }
}

}  // namespace

glm::vec3 TransformCurve::sample(float time) const {
  if (keys.empty()) return glm::vec3(0.0f);
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  auto prev = next - 1;
  const float span = next->time - prev->time;
  const float f = span > 0.0f ? (time - prev->time) / span : 1.0f;
  return glm::mix(prev->value, next->value, f);
}

AnimationClip& AnimationClip::key(const std::string& path, CurveProperty property, float time, const glm::vec3& value) {
  auto curve = std::find_if(curves.begin(), curves.end(),
                            [&](const TransformCurve& c) { return c.path == path && c.property == property; });
  if (curve == curves.end()) {
    curves.push_back({path, property, {}});
    curve = curves.end() - 1;
  }
  auto at = std::upper_bound(curve->keys.begin(), curve->keys.end(), time,
                             [](float t, const Keyframe& k) { return t < k.time; });
  curve->keys.insert(at, {time, value});
  return *this;
}

AnimationClip& AnimationClip::event(float time, std::string method) {
  auto at = std::upper_bound(events.begin(), events.end(), time,
                             [](float t, const AnimationEvent& e) { return t < e.time; });
  events.insert(at, {time, std::move(method)});
  return *this;
}

float AnimationClip::length() const {
  if (length_ >= 0.0f) return length_;
  float end = 0.0f;
  for (const TransformCurve& c : curves)
    if (!c.keys.empty()) end = std::max(end, c.keys.back().time);
  for (const AnimationEvent& e : events) end = std::max(end, e.time);
  return end;
}

void AnimationClip::apply(float time, Transform& root, std::vector<std::string_view>* missing) const {
  time = std::clamp(time, 0.0f, length());
  for (const TransformCurve& c : curves) {
    Transform* t = c.path.empty() ? &root : root.find(c.path);
    if (!t && missing && std::find(missing->begin(), missing->end(), c.path) == missing->end())
      missing->push_back(c.path);
    if (!t || c.keys.empty()) continue;
    const glm::vec3 v = c.sample(time);
    switch (c.property) {
      case CurveProperty::Position: t->setLocalPosition(v); break;
      case CurveProperty::Euler: t->setLocalEulerAngles(v); break;
      case CurveProperty::Scale: t->setLocalScale(v); break;
    }
  }
}

std::vector<std::string> AnimationClip::missingPaths(const Transform& root) const {
  std::vector<std::string> out;
  for (const TransformCurve& c : curves)
    if (!c.path.empty() && !root.find(c.path) && std::find(out.begin(), out.end(), c.path) == out.end())
      out.push_back(c.path);
  return out;
}

std::shared_ptr<AnimationClip> AnimationClip::fromJson(const nlohmann::json& json, const std::string& where,
                                                       std::vector<std::string>& faults) {
  const size_t before = faults.size();
  if (!json.is_object()) {
    faults.push_back(where + ": a clip must be a JSON object");
    return nullptr;
  }
  checkKeys(json, {"name", "length", "loop", "curves", "events"}, where, faults);
  auto clip = std::make_shared<AnimationClip>();
  if (json.contains("name")) {
    if (json["name"].is_string()) clip->name = json["name"].get<std::string>();
    else faults.push_back(where + ".name: must be a string");
  }
  if (json.contains("length")) {
    if (json["length"].is_number() && json["length"].get<float>() >= 0.0f) clip->setLength(json["length"].get<float>());
    else faults.push_back(where + ".length: must be a number of seconds, 0 or more");
  }
  if (json.contains("loop")) {
    if (json["loop"].is_boolean()) clip->loop = json["loop"].get<bool>();
    else faults.push_back(where + ".loop: must be true or false");
  }
  const nlohmann::json curves = json.value("curves", nlohmann::json::array());
  if (!curves.is_array()) faults.push_back(where + ".curves: must be an array");
  for (size_t i = 0; curves.is_array() && i < curves.size(); ++i) {
    const std::string at = where + ".curves[" + std::to_string(i) + "]";
    const nlohmann::json& c = curves[i];
    if (!c.is_object()) {
      faults.push_back(at + ": must be an object");
      continue;
    }
    checkKeys(c, {"path", "property", "keys"}, at, faults);
    const nlohmann::json pathValue = c.value("path", nlohmann::json(""));
    if (!pathValue.is_string()) {
      faults.push_back(at + ".path: must be a string of child names");
      continue;
    }
    const std::string path = pathValue.get<std::string>();
    const nlohmann::json prop = c.value("property", nlohmann::json(""));
    const std::optional<CurveProperty> property =
        prop.is_string() ? valueIn(curvePropertyNames, prop.get<std::string>()) : std::nullopt;
    if (!property) {
      faults.push_back(at + ".property: must be " + choiceOf(curvePropertyNames));
      continue;
    }
    const nlohmann::json keys = c.value("keys", nlohmann::json());
    if (!keys.is_array() || keys.empty()) {
      faults.push_back(at + ".keys: must be a non-empty array of {\"time\", \"value\"}");
      continue;
    }
    for (size_t k = 0; k < keys.size(); ++k) {
      const std::string kat = at + ".keys[" + std::to_string(k) + "]";
      glm::vec3 v;
      if (!keys[k].is_object() || !keys[k].contains("time") || !keys[k]["time"].is_number() ||
          !readVec3(keys[k].value("value", nlohmann::json()), v)) {
        faults.push_back(kat + ": must be {\"time\": seconds, \"value\": [x, y, z]}");
        continue;
      }
      clip->key(path, *property, keys[k]["time"].get<float>(), v);
    }
  }
  const nlohmann::json events = json.value("events", nlohmann::json::array());
  if (!events.is_array()) faults.push_back(where + ".events: must be an array");
  for (size_t i = 0; events.is_array() && i < events.size(); ++i) {
    const std::string at = where + ".events[" + std::to_string(i) + "]";
    const nlohmann::json& e = events[i];
    if (!e.is_object() || !e.contains("time") || !e["time"].is_number() || !e.contains("method") ||
        !e["method"].is_string() || e["method"].get<std::string>().empty()) {
      faults.push_back(at + ": must be {\"time\": seconds, \"method\": \"Name\"}");
      continue;
    }
    checkKeys(e, {"time", "method"}, at, faults);
    clip->event(e["time"].get<float>(), e["method"].get<std::string>());
  }
  if (faults.size() == before)
    for (const AnimationEvent& e : clip->events)
      if (e.time < 0.0f || e.time > clip->length())
        faults.push_back(where + ": event \"" + e.method + "\" at " + std::to_string(e.time) +
                         " s lies outside the clip (0 to its length)");
  return faults.size() == before ? clip : nullptr;
}

}  // namespace ember
