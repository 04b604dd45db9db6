#include "engine/data/layer_table.h"

#include <charconv>

#include "engine/data/assets.h"

namespace ember {

int LayerTable::find(std::string_view name) const {
  for (int i = 0; i < kLayerCount; ++i)
    if (!names_[static_cast<size_t>(i)].empty() && names_[static_cast<size_t>(i)] == name) return i;
  return -1;
}

LayerTable LayerTable::parse(const Json& table, std::string_view file, Faults& faults) {
  LayerTable out;
  if (!table.is_object()) {
    faults.add(file, "", "layers", std::string("expected an object {\"8\": \"Name\"}, found ") + jsonKind(table));
    return out;
  }
  for (auto& [key, value] : table.items()) {
    const std::string where = "layers." + key;
    int layer = -1;
    auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), layer);
    if (ec != std::errc() || end != key.data() + key.size() || layer < 0 || layer >= kLayerCount) {
      faults.add(file, "", where, "a layer number must be 0-31");
      continue;
    }
    if (!value.is_string() || value.get<std::string>().empty()) {
      faults.add(file, "", where, "a layer name must be a non-empty string");
      continue;
    }
    const std::string name = value.get<std::string>();
    if (const int other = out.find(name); other >= 0 && other != layer) {
      faults.add(file, "", where, "\"" + name + "\" already names layer " + std::to_string(other));
      continue;
    }
    out.names_[static_cast<size_t>(layer)] = name;
  }
  return out;
}

std::shared_ptr<LayerTable> LayerTable::load(AssetSource& source, Faults& faults) {
  const size_t before = faults.size();
  auto json = source.readJson(faults);
  if (!json) return nullptr;
  auto table = std::make_shared<LayerTable>(parse(*json, source.path(), faults));
  return faults.size() == before ? table : nullptr;
}

int readLayer(const Json& value, const LayerTable& layers, std::string& error) {
  if (value.is_number_integer()) {
    const auto n = value.get<int64_t>();
    if (n >= 0 && n < LayerTable::kLayerCount) return static_cast<int>(n);
    error = "layer " + std::to_string(n) + " is outside 0-31";
    return -1;
  }
  if (value.is_string()) {
    const int layer = layers.find(value.get<std::string>());
    if (layer >= 0) return layer;
    error = "unknown layer name \"" + value.get<std::string>() + "\" (see layers.json)";
    return -1;
  }
  error = std::string("a layer is a number 0-31 or a layer name, found ") + jsonKind(value);
  return -1;
}

}  // namespace ember
