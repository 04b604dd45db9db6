#pragma once
// Whether an assets folder holds the scenes a run needs: the start-up scene (build index 0)
// and at least one game scene (1 or above), which the start-up scene loads at once.
#include <string>

namespace ember {
class SceneLoader;
}

namespace ember::app {

/// One line saying which scene is missing from `assetsRoot`/scenes, or empty when none is.
/// `startUp`: the start-up scene is needed too. Scene files with faults count as missing.
std::string missingScenes(SceneLoader& loader, const std::string& assetsRoot, bool startUp);

}  // namespace ember::app
