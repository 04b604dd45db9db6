#pragma once
// Loads scene files into a world. Build indices map to the files of assets/scenes by their
// "buildIndex". A file with any fault is refused whole: every fault is reported, nothing of
// it stays in the world and no awake() ran.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/faults.h"

namespace ember {

class Assets;
class Engine;
class World;

class SceneLoader {
 public:
  /// `assets` must outlive the loader.
  explicit SceneLoader(Assets& assets);

  /// Build index to scene asset path, from the "buildIndex" of each file of assets/scenes
  /// (learnt once, from the start of each file: SceneIndex). Files without one and indices
  /// used twice are faults.
  const std::map<int, std::string>& sceneFiles(Faults& faults);

  /// Builds the scene of `buildIndex` into `world`; false, with the faults, when refused.
  bool load(World& world, int buildIndex, Faults& faults);
  /// Builds the scene file at `assetPath`. Without `keep` it only checks: the objects are
  /// built, resolved and checked, then destroyed before any awake().
  bool loadFile(World& world, std::string_view assetPath, Faults& faults, bool keep = true);

  /// Makes `engine` load scenes through this loader, writing each fault to the error log and
  /// a "sceneRefused" trace line when a scene is refused. The loader must outlive the engine.
  void install(Engine& engine);
  /// The build index of the last scene the installed engine refused, and its fault lines;
  /// none while every scene it asked for was built. A run cannot go on once a scene is refused.
  std::optional<int> refusedScene() const { return refusedScene_; }
  const std::vector<std::string>& refusedFaults() const { return refusedFaults_; }

 private:
  Assets& assets_;
  bool scanned_ = false;
  Faults scanFaults_;
  std::map<int, std::string> sceneFiles_;
  std::optional<int> refusedScene_;
  std::vector<std::string> refusedFaults_;
};

}  // namespace ember
