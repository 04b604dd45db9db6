#pragma once
// The project's layer names, read from assets/layers.json: {"8": "FridgeBox", ...}.
// Layers without a name can still be given by number.
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/data/faults.h"
#include "engine/data/json.h"

namespace ember {

class AssetSource;

class LayerTable {
 public:
  static constexpr int kLayerCount = 32;

  /// The layer called `name`, or -1.
  int find(std::string_view name) const;
  /// Empty for an unnamed layer.
  const std::string& name(int layer) const { return names_[static_cast<size_t>(layer)]; }

  /// Reads a {"number": "name"} table; `where` prefixes the fault lines.
  static LayerTable parse(const Json& table, std::string_view file, Faults& faults);
  /// Asset loader for layers.json.
  static std::shared_ptr<LayerTable> load(AssetSource& source, Faults& faults);

 private:
  std::array<std::string, kLayerCount> names_;
};

/// A layer given as a number 0-31 or a layer name; -1 with `error` set when it is neither.
int readLayer(const Json& value, const LayerTable& layers, std::string& error);

}  // namespace ember
