#pragma once
// A scene file, parsed and shape-checked once:
//     {"scene": "name", "buildIndex": 1, "objects": [...], "layers": {"8": "FridgeBox"}}
// A "layers" table is optional; when present it must agree with assets/layers.json.
#include <memory>
#include <string>
#include <vector>

#include "engine/data/detail/blueprint.h"
#include "engine/data/faults.h"

namespace ember {

class AssetSource;

class SceneAsset {
 public:
  const std::string& path() const { return path_; }
  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  const std::vector<ObjectBlueprint>& roots() const { return roots_; }

  static std::shared_ptr<SceneAsset> load(AssetSource& source, Faults& faults);

 private:
  std::string path_;
  std::string name_;
  int buildIndex_ = -1;
  std::vector<ObjectBlueprint> roots_;
};

}  // namespace ember
