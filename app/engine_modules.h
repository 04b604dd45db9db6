#pragma once
#include <filesystem>

namespace ember {
class Engine;
}

namespace ember::app {

/// Adds the engine services a game run needs, in the order the frame calls them: physics,
/// rendering (the null backend until a window exists), analytics and the social SDK.
void addEngineModules(Engine& engine, const std::filesystem::path& dataDir);

}  // namespace ember::app
