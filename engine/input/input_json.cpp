#include "engine/input/input_json.h"

#include <array>
#include <istream>
#include <ostream>

#include <nlohmann/json.hpp>

#include "engine/core/json_text.h"

namespace ember {
namespace {

using Json = nlohmann::ordered_json;

constexpr std::array<const char*, 5> kPhaseNames{"began", "moved", "stationary", "ended", "canceled"};
constexpr std::array<const char*, static_cast<size_t>(Key::Count)> kKeyNames{"up",    "down",   "left",
                                                                             "right", "escape", "space"};

Json vec2(const glm::vec2& v) { return Json::array({v.x, v.y}); }

/// Reads fields of one JSON object, remembering the first fault.
class Reader {
 public:
  Reader(const Json& object, std::string context) : object_(object), context_(std::move(context)) {}

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

  void fail(const std::string& key, const std::string& what) {
    if (ok()) error_ = context_ + "key \"" + key + "\": " + what;
  }
  const Json* get(const std::string& key) {
    auto it = object_.find(key);
    if (it == object_.end()) {
      fail(key, "missing");
      return nullptr;
    }
    return &*it;
  }
  void onlyKeys(std::initializer_list<const char*> keys) {
    for (auto it = object_.begin(); it != object_.end(); ++it) {
      bool known = false;
      for (const char* k : keys) known = known || it.key() == k;
      if (!known && ok()) error_ = context_ + "unknown key " + jsonQuoted(it.key());
    }
  }
  bool boolean(const std::string& key) {
    const Json* v = get(key);
    if (v && !v->is_boolean()) fail(key, "expected true or false");
    return v && v->is_boolean() && v->get<bool>();
  }
  glm::vec2 point(const std::string& key) {
    const Json* v = get(key);
    if (!v) return {};
    if (!v->is_array() || v->size() != 2 || !(*v)[0].is_number() || !(*v)[1].is_number()) {
      fail(key, "expected an array of 2 numbers");
      return {};
    }
    return {(*v)[0].get<float>(), (*v)[1].get<float>()};
  }
  int integer(const std::string& key) {
    const Json* v = get(key);
    if (v && !v->is_number_integer()) fail(key, "expected an integer");
    return v && v->is_number_integer() ? v->get<int>() : 0;
  }
  template <size_t N>
  int name(const std::string& key, const Json& v, const std::array<const char*, N>& names) {
    if (v.is_string())
      for (size_t i = 0; i < N; ++i)
        if (v.get<std::string>() == names[i]) return static_cast<int>(i);
    std::string list;
    for (const char* n : names) list += std::string(list.empty() ? "" : ", ") + "\"" + n + "\"";
    fail(key, "expected one of " + list);
    return 0;
  }

 private:
  const Json& object_;
  std::string context_;
  std::string error_;
};

}  // namespace

std::string InputJson::toJson(const InputFrame& f) {
  Json touches = Json::array();
  for (const Touch& t : f.touches)
    touches.push_back({{"id", t.fingerId},
                       {"pos", vec2(t.position)},
                       {"delta", vec2(t.deltaPosition)},
                       {"phase", kPhaseNames[static_cast<size_t>(t.phase)]}});
  Json keys = Json::array();
  for (size_t k = 0; k < kKeyNames.size(); ++k)
    if (f.keyDown(static_cast<Key>(k))) keys.push_back(kKeyNames[k]);
  const Json line = {{"down", f.pointerDown}, {"held", f.pointerHeld},  {"up", f.pointerUp},
                     {"pos", vec2(f.pointerPosition)}, {"touches", touches}, {"keys", keys},
                     {"screen", Json::array({f.screenWidth, f.screenHeight})}};
  return line.dump();
}

std::optional<InputFrame> InputJson::fromJson(std::string_view text, std::string& error) {
  std::string unreadable;
  const auto parsed = parseJsonText(text, unreadable);
  if (!parsed) {
    error = "not valid JSON";
    return std::nullopt;
  }
  const Json& json = *parsed;
  if (!json.is_object()) {
    error = "expected a JSON object";
    return std::nullopt;
  }
  Reader r(json, "");
  r.onlyKeys({"down", "held", "up", "pos", "touches", "keys", "screen"});
  InputFrame f;
  f.pointerDown = r.boolean("down");
  f.pointerHeld = r.boolean("held");
  f.pointerUp = r.boolean("up");
  f.pointerPosition = r.point("pos");

  if (const Json* screen = r.get("screen")) {
    if (!screen->is_array() || screen->size() != 2 || !(*screen)[0].is_number_integer() ||
        !(*screen)[1].is_number_integer() || (*screen)[0].get<int>() <= 0 || (*screen)[1].get<int>() <= 0) {
      r.fail("screen", "expected [width, height] as 2 positive integers");
    } else {
      f.screenWidth = (*screen)[0].get<int>();
      f.screenHeight = (*screen)[1].get<int>();
    }
  }
  if (const Json* keys = r.get("keys")) {
    if (!keys->is_array()) r.fail("keys", "expected an array of key names");
    for (const Json& k : keys->is_array() ? *keys : Json::array())
      f.pressKey(static_cast<Key>(r.name("keys", k, kKeyNames)));
  }
  if (const Json* touches = r.get("touches")) {
    if (!touches->is_array()) r.fail("touches", "expected an array of touches");
    size_t index = 0;
    for (const Json& t : touches->is_array() ? *touches : Json::array()) {
      const std::string context = "touches[" + std::to_string(index++) + "]: ";
      if (!t.is_object()) {
        r.fail("touches", context + "expected an object");
        continue;
      }
      Reader tr(t, context);
      tr.onlyKeys({"id", "pos", "delta", "phase"});
      Touch touch;
      touch.fingerId = tr.integer("id");
      touch.position = tr.point("pos");
      touch.deltaPosition = tr.point("delta");
      if (const Json* phase = tr.get("phase")) touch.phase = static_cast<TouchPhase>(tr.name("phase", *phase, kPhaseNames));
      if (!tr.ok() && r.ok()) {
        error = tr.error();
        return std::nullopt;
      }
      f.touches.push_back(touch);
    }
  }
  if (!r.ok()) {
    error = r.error();
    return std::nullopt;
  }
  return f;
}

void InputJson::writeLines(std::ostream& out, const std::vector<InputFrame>& frames) {
  for (const InputFrame& f : frames) out << toJson(f) << '\n';
}

std::optional<std::vector<InputFrame>> InputJson::readLines(std::istream& in, std::string& error) {
  std::vector<InputFrame> frames;
  std::string line;
  for (size_t number = 1; std::getline(in, line); ++number) {
    std::string why;
    auto frame = fromJson(line, why);
    if (!frame) {
      error = "line " + std::to_string(number) + ": " + why;
      return std::nullopt;
    }
    frames.push_back(std::move(*frame));
  }
  return frames;
}

}  // namespace ember
