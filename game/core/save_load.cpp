/*
 * Turns the player's record into JSON text and back, and settles what happens when the stored text
 * is absent or unreadable. LoadPlayer fetches the text and hands it to readRecord; on a fault it
 * copies the text to a spare key, then lets storeNewRecord put defaults in its place. SavePlayer
 * and storeNewRecord both write through convertJson, so its field names must match those
 * readRecord looks up.
 */
#include "game/core/save_load.h"

#include <cstdint>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/json_parse.h"
#include "engine/core/log.h"
#include "engine/store/settings_store.h"

namespace ember::game {

namespace {

using Json = nlohmann::ordered_json;

// The parser holds non-negative integers as unsigned, so they are compared before any signed
// conversion: 3000000000 is refused here instead of wrapping to a negative amount. A number with a
// fraction part, such as 2.0, is refused too.
bool isInt32(const Json& value) {
  if (value.is_number_unsigned()) return value.get<uint64_t>() <= std::numeric_limits<int32_t>::max();
  if (!value.is_number_integer()) return false;
  const int64_t v = value.get<int64_t>();
  return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
}

bool isListOfStrings(const Json& value) {
  if (!value.is_array()) return false;
  for (const Json& item : value)
    if (!item.is_string()) return false;
  return true;
}

PlayerData storeNewRecord() {
  PlayerData data;
  SettingsStore::current().set(SaveLoad::key, SaveLoad::convertJson(data));
  return data;
}

}  // namespace

std::optional<std::string> SaveLoad::readRecord(std::string_view text, PlayerData& data) {
  std::string problem;
  const std::optional<Json> json = parseJsonBounded<Json>(text, problem);
  if (!json) return problem;
  if (!json->is_object()) return "is not a JSON object";
  for (const char* field : {"moneyAmount", "currentLevelIndex"}) {
    auto it = json->find(field);
    if (it != json->end() && !isInt32(*it)) return std::string("has a \"") + field + "\" that is not a 32-bit integer";
  }
  auto boxes = json->find("unlockedFridgeBoxes");
  if (boxes != json->end() && !isListOfStrings(*boxes))
    return "has an \"unlockedFridgeBoxes\" that is not a list of strings";

  // Assignment starts only after every field has passed its check, so a text with a fault leaves
  // `data` untouched rather than half filled.
  if (auto it = json->find("moneyAmount"); it != json->end()) data.moneyAmount = it->get<int32_t>();
  if (auto it = json->find("currentLevelIndex"); it != json->end()) data.currentLevelIndex = it->get<int32_t>();
  if (boxes != json->end()) data.unlockedFridgeBoxes = boxes->get<std::vector<std::string>>();
  return std::nullopt;
}

std::string SaveLoad::convertJson(const PlayerData& data) {
  Json json;
  json["moneyAmount"] = data.moneyAmount;
  json["currentLevelIndex"] = data.currentLevelIndex;
  json["unlockedFridgeBoxes"] = data.unlockedFridgeBoxes;
  // Replace rather than throw on a box id that is not UTF-8; the store refuses such text anyway.
  return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void SaveLoad::SavePlayer(const PlayerData& data) {
  // Reported only once the record is on disk; a failed save has told why on the error log.
  if (!SettingsStore::current().set(key, convertJson(data))) return;
  Log::debug("Player data saved.");
  Log::trace("save",
             {{"key", key}, {"moneyAmount", data.moneyAmount}, {"currentLevelIndex", data.currentLevelIndex}});
}

PlayerData SaveLoad::LoadPlayer() {
  SettingsStore& store = SettingsStore::current();
  const std::optional<std::string> text = store.get(key);
  if (!text) return storeNewRecord();
  PlayerData data;
  if (const auto fault = readRecord(*text, data)) {
    // Each unreadable text keeps its own key: a later one never overwrites an earlier one.
    std::string aside = badKey;
    // Stops at the first key that is free or already holds this same text, so meeting one bad text
    // twice adds no second copy. With a different text under "udata.bad", the next key tried is
    // "udata.bad-2".
    for (int n = 2; store.has(aside) && store.get(aside) != text; ++n) aside = std::string(badKey) + "-" + std::to_string(n);
    Log::error(std::string("SaveLoad: the stored \"") + key + "\" " + *fault + "; it is kept under \"" + aside +
               "\" and a new record is used");
    store.set(aside, *text);
    return storeNewRecord();
  }
  return data;
}

}  // namespace ember::game
