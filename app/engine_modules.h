#pragma once
#include <filesystem>
#include <memory>

namespace ember {
class Engine;
class RenderBackend;
}

namespace ember::app {

struct ModuleOptions {
  bool headless = true;  ///< no sound device: sound is mixed into a null output
  bool mute = false;     ///< silence for this run, without changing the stored choice
  bool music = true;     ///< the music starts with the modules; false: the caller starts it later
};

/// Adds the engine services a game run needs, in the order the frame calls them: physics,
/// rendering with `backend` (null: the null backend) and the UI painted over it, sound,
/// analytics and the social SDK.
void addEngineModules(Engine& engine, const std::filesystem::path& dataDir, std::unique_ptr<RenderBackend> backend,
                      const ModuleOptions& options);

}  // namespace ember::app
