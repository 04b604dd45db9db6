// The settings file in the data directory, opened as the game opens it at start.
#include <filesystem>
#include <fstream>

#include "engine/store/settings_store.h"
#include "fuzz/fuzz_assets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ember;
  namespace fs = std::filesystem;
  const fs::path& dir = fuzz::scratchDataDir();
  for (const auto& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path());
  std::ofstream(dir / SettingsStore::fileName, std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  SettingsStore store = SettingsStore::open(dir);
  store.get("udata");
  return 0;
}
