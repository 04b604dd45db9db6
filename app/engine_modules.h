#pragma once
#include <filesystem>
#include <memory>

namespace ember {
class Engine;
class RenderBackend;
}

namespace ember::app {

/// Adds the engine services a game run needs, in the order the frame calls them: physics,
/// rendering with `backend` (null: the null backend) and the UI painted over it, analytics
/// and the social SDK.
void addEngineModules(Engine& engine, const std::filesystem::path& dataDir, std::unique_ptr<RenderBackend> backend);

}  // namespace ember::app
