// Loading a scene whose references are most of its work, at two sizes: N roots that each name
// one root by its absolute path, and N children of one parent that each name a sibling by a
// relative path. The larger load's time over the smaller's is about their ratio of objects
// when each look-up takes about the same time, and its square when each one walks the roots or
// the siblings. The scene is built in a temporary assets folder with the shipped layers.
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "app/engine_modules.h"
#include "engine/data/assets.h"
#include "engine/data/scene_loader.h"
#include "engine/loop/engine.h"
#include "engine/render/render_backend.h"
#include "engine/store/settings_store.h"
#include "game/register.h"
#include "tests/engine/temp_dir.h"

using namespace ember;

namespace {

using Clock = std::chrono::steady_clock;

nlohmann::json particlesNaming(const std::string& path) {
  return {{"type", "ParticleSystem"}, {"fields", {{"forceFields", {path}}}}};
}

/// Scene 0 of `objects` roots and as many children of one parent, every one with a reference.
void writeScene(const std::filesystem::path& root, int64_t objects) {
  nlohmann::json list = {{{"name", "Field"}, {"components", {{{"type", "ParticleForceField"}}}}}};
  nlohmann::json row = {{"name", "Row"}, {"children", nlohmann::json::array()}};
  for (int64_t i = 0; i < objects; ++i) {
    const std::string n = std::to_string(i), next = std::to_string((i + 1) % objects);
    list.push_back({{"name", "Root" + n}, {"components", {particlesNaming("/Field#ParticleForceField")}}});
    row["children"].push_back({{"name", "Child" + n},
                               {"components", {{{"type", "ParticleForceField"}}, particlesNaming("../Child" + next)}}});
  }
  list.push_back(row);
  std::filesystem::create_directories(root / "scenes");
  std::filesystem::copy_file(std::filesystem::path(EMBER_SOURCE_DIR) / "assets/layers.json", root / "layers.json");
  test::writeBytes(root / "scenes/references.json",
                   nlohmann::json{{"scene", "references"}, {"buildIndex", 0}, {"objects", list}}.dump());
}

void BM_SceneReferences(benchmark::State& state) {
  game::registerGameTypes();
  test::TempDir assetsDir, dataDir;
  writeScene(assetsDir.path(), state.range(0));
  SettingsStore store = SettingsStore::open(dataDir.path());
  SettingsStore::setCurrent(&store);
  for (auto _ : state) {
    Assets assets(assetsDir.path());
    auto engine = std::make_unique<Engine>(EngineConfig{.fixedDeltaTime = true});
    app::addEngineModules(*engine, dataDir.path(), nullptr, {.headless = true, .mute = true});
    SceneLoader loader(assets);
    bool ok = false;
    double seconds = 0;
    engine->setSceneBuilder([&](World& world, int index) {
      Faults faults;
      const auto start = Clock::now();
      ok = loader.load(world, index, faults);
      seconds = std::chrono::duration<double>(Clock::now() - start).count();
      return ok;
    });
    engine->loadSceneNow(0);
    if (!ok) {
      state.SkipWithError("the scene was refused");
      break;
    }
    state.SetIterationTime(seconds);
  }
  SettingsStore::setCurrent(nullptr);
}

}  // namespace

BENCHMARK(BM_SceneReferences)->Arg(4000)->Arg(8000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
