#pragma once
// The game's engine with its services, headless, on a fresh data folder that is the current
// store while it lives; scenes load from the shipped assets folder.
#include "app/engine_modules.h"
#include "engine/data/data.h"
#include "engine/loop/engine.h"
#include "engine/store/settings_store.h"
#include "game/register.h"
#include "tests/engine/temp_dir.h"

namespace ember::test {

struct HeadlessGame {
  HeadlessGame() {
    static const bool once = (game::registerGameTypes(), true);
    (void)once;
    SettingsStore::setCurrent(&store);
    app::addEngineModules(engine, dataDir.path(), nullptr, {.headless = true});
    loader.install(engine);
  }
  ~HeadlessGame() { SettingsStore::setCurrent(nullptr); }
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  TempDir dataDir;
  SettingsStore store = SettingsStore::open(dataDir.path());
  Engine engine{EngineConfig{.fixedDeltaTime = true}};
  Assets assets{EMBER_SOURCE_DIR "/assets"};
  SceneLoader loader{assets};
};

}  // namespace ember::test
