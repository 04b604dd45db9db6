#pragma once
// The build index a scene file declares, learnt from the start of the file only: the read
// stops at the top-level "buildIndex" key, so finding the scene of an index costs a few bytes
// of each scene file instead of a parse of every one. The file is parsed whole, and every
// other fault of it reported, when its scene is loaded.
#include <optional>
#include <string>

#include "engine/core/asset_folder.h"
#include "engine/data/faults.h"

namespace ember {

class SceneIndex {
 public:
  /// The "buildIndex" (0-999) of the scene file at `assetPath` in `folder`, found through the
  /// folder's checked look-up (a link out of the folder is refused unopened); none, with a fault
  /// naming the file and the field, when it cannot be learnt.
  static std::optional<int> read(const AssetFolder& folder, const std::string& assetPath, Faults& faults);
};

}  // namespace ember
