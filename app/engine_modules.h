#pragma once
#include <filesystem>

namespace ember {
class Engine;
}

namespace ember::app {

struct ModuleOptions {
  bool headless = true;  ///< no sound device: sound is mixed into a null output
  bool mute = false;     ///< silence for this run, without changing the stored choice
};

/// Adds the engine services a game run needs, in the order the frame calls them: physics,
/// rendering (the null backend until a window exists), sound, analytics and the social SDK.
void addEngineModules(Engine& engine, const std::filesystem::path& dataDir, const ModuleOptions& options);

}  // namespace ember::app
