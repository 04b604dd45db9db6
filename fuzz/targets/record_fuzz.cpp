// The player record: the text stored under "udata", read back as the game scene loads it.
#include <string>

#include "engine/store/settings_store.h"
#include "fuzz/fuzz_assets.h"
#include "game/core/save_load.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ember;
  SettingsStore store;  // in memory: nothing to clean up between inputs
  if (!store.set(game::SaveLoad::key, std::string(reinterpret_cast<const char*>(data), size))) return 0;
  SettingsStore::setCurrent(&store);
  const game::PlayerData loaded = game::SaveLoad::LoadPlayer();
  // Whatever was read, its own text is what a save stores and reads back the same.
  store.set(game::SaveLoad::key, game::SaveLoad::convertJson(loaded));
  if (game::SaveLoad::convertJson(game::SaveLoad::LoadPlayer()) != game::SaveLoad::convertJson(loaded)) __builtin_trap();
  SettingsStore::setCurrent(nullptr);
  return 0;
}
