#include "app/scene_set.h"

#include "engine/data/scene_loader.h"

namespace ember::app {

std::string missingScenes(SceneLoader& loader, const std::string& assetsRoot, bool startUp) {
  Faults unused;  // the loads report these themselves
  const auto& files = loader.sceneFiles(unused);
  const std::string folder = assetsRoot + "/scenes";
  if (files.empty())
    return "no scene in " + folder + ": the game needs a start-up scene (build index 0) and a game scene (1 or above)";
  if (startUp && !files.contains(0)) return "no start-up scene (build index 0) in " + folder;
  if (files.upper_bound(0) == files.end())
    return "no game scene (build index 1 or above) in " + folder + ": the start-up scene would have nothing to load";
  return {};
}

}  // namespace ember::app
