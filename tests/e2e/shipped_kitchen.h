#pragma once
// The first game scene loaded as the game loads it, headless, on the settings store of a data
// folder, optionally with a stored player record at a level index.
#include <filesystem>
#include <optional>

#include "app/engine_modules.h"
#include "engine/data/data.h"
#include "engine/loop/engine.h"
#include "engine/render/render_backend.h"
#include "engine/scene/world.h"
#include "engine/store/settings_store.h"
#include "game/core/save_load.h"
#include "game/flow/level_manager.h"
#include "game/register.h"

namespace ember::test {

class ShippedKitchen {
 public:
  explicit ShippedKitchen(const std::filesystem::path& dataDir, std::optional<int32_t> levelIndex = std::nullopt)
      : store(SettingsStore::open(dataDir)) {
    static const bool once = (game::registerGameTypes(), true);
    (void)once;
    SettingsStore::setCurrent(&store);
    if (levelIndex) {
      game::PlayerData record;
      record.currentLevelIndex = *levelIndex;
      store.set(game::SaveLoad::key, game::SaveLoad::convertJson(record));
    }
    app::addEngineModules(engine, dataDir, nullptr, {.headless = true});
    loader.install(engine);
    loaded = engine.loadSceneNow(1);
    if (GameObject* managers = loaded ? engine.world().find("/Managers") : nullptr)
      levels = managers->getComponent<game::LevelManager>();
  }
  ~ShippedKitchen() { SettingsStore::setCurrent(nullptr); }
  ShippedKitchen(const ShippedKitchen&) = delete;
  ShippedKitchen& operator=(const ShippedKitchen&) = delete;

  SettingsStore store;
  Engine engine{EngineConfig{.fixedDeltaTime = true}};
  Assets assets{EMBER_SOURCE_DIR "/assets"};
  SceneLoader loader{assets};
  bool loaded = false;
  game::LevelManager* levels = nullptr;
};

}  // namespace ember::test
