// Loading each scene as the game does (SceneLoader finds the scene of the build index, builds
// the objects, resolves the references, runs the checks and awake(), with the game's services
// installed) against a bare
// nlohmann::json parse of the same files: the scene file and every JSON asset it names, and
// those they name in turn (prefabs, order records, materials, meshes, animations), and the
// project's layer names (layers.json), after
// finding the scene file as the game does (the start of each file of scenes/ read). Both read
// the files from the page cache. A cold load starts with an empty asset cache, as the first
// load of a scene does; a warm one reuses the cache of an earlier load, as coming back to the
// scene does. The "ratio" counter is the load's time over the parse's for the same run;
// "ratio_as_read" is over a floor that reads the mesh files and their binaries as the game
// does, instead of parsing the mesh JSON. The
// cold load is timed from the build index, so that finding the scene file is part of it.
//
// Many prefab instances: a scene of N instances of a prefab with children and a nested prefab,
// each named, placed, with overrides on the nested prefab and a reference to the previous
// instance, as an attacker would write it, loaded into a fresh engine and torn down with it;
// 10k and 40k in turns. "ratio" is the 40k run's time over the 10k run's: 4 when the load is
// linear in the instances.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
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

// The source tree's assets, named outright: the benchmarks run from any folder.
const std::filesystem::path kAssetsRoot = std::filesystem::path(EMBER_SOURCE_DIR) / "assets";


using Clock = std::chrono::steady_clock;
double since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

/// Adds every JSON asset that `value` names, and those they name, to `files`.
void addNamedFiles(const std::filesystem::path& root, const nlohmann::json& value, std::set<std::string>& files) {
  if (value.is_structured()) {
    for (const auto& item : value) addNamedFiles(root, item, files);
    return;
  }
  if (!value.is_string()) return;
  const std::string& path = value.get_ref<const std::string&>();
  if (!path.ends_with(".json") || files.count(path) || !std::filesystem::is_regular_file(root / path)) return;
  files.insert(path);
  addNamedFiles(root, nlohmann::json::parse(test::readBytes(root / path)), files);
}

struct SceneFiles {
  std::string scene;  ///< asset path of the scene file
  std::set<std::string> all;  ///< the scene file, every JSON asset reached from it, and layers.json
  double bytes = 0;
};

const SceneFiles& sceneFiles(int buildIndex) {
  static std::map<int, SceneFiles> scenes;
  if (const auto found = scenes.find(buildIndex); found != scenes.end()) return found->second;
  SceneFiles& f = scenes[buildIndex];
  {
    Assets assets(kAssetsRoot);
    SceneLoader loader(assets);
    Faults faults;
    f.scene = loader.sceneFiles(faults).at(buildIndex);
    addNamedFiles(assets.root(), nlohmann::json(f.scene), f.all);
    // Every load reads the project's layer names too.
    if (std::filesystem::is_regular_file(assets.root() / "layers.json")) f.all.insert("layers.json");
    for (const std::string& path : f.all) f.bytes += static_cast<double>(std::filesystem::file_size(assets.root() / path));
  }
  return f;
}

/// Finding the scene file of a build index, as a bare program would: list the scenes folder
/// and read the start of each file (one stream buffer) for its "buildIndex".
void bareFindScene(const std::filesystem::path& root) {
  for (const auto& entry : std::filesystem::directory_iterator(root / "scenes")) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::string head(4096, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<size_t>(in.gcount()));
    benchmark::DoNotOptimize(head.find("\"buildIndex\""));
  }
}

double bareParseSeconds(const std::filesystem::path& root, const SceneFiles& files) {
  const auto start = Clock::now();
  bareFindScene(root);
  for (const std::string& path : files.all) {
    std::ifstream in(root / path);
    nlohmann::json parsed = nlohmann::json::parse(in);
    benchmark::DoNotOptimize(parsed);
  }
  return since(start);
}

/// The same files as the game reads them: a mesh file with its binary beside it is read, not
/// parsed (its text only names the binary's source), and the binary read with it.
double bareAsReadSeconds(const std::filesystem::path& root, const SceneFiles& files) {
  const auto start = Clock::now();
  bareFindScene(root);
  for (const std::string& path : files.all) {
    const auto binary = (root / path).replace_extension(".mesh");
    if (path.starts_with("meshes/") && std::filesystem::exists(binary)) {
      benchmark::DoNotOptimize(test::readBytes(root / path));
      benchmark::DoNotOptimize(test::readBytes(binary));
      continue;
    }
    std::ifstream in(root / path);
    nlohmann::json parsed = nlohmann::json::parse(in);
    benchmark::DoNotOptimize(parsed);
  }
  return since(start);
}

/// One load of the scene into a fresh engine with the game's services; the engine is made and
/// torn down outside the timed part.
double loadSeconds(Assets& assets, const std::filesystem::path& dataDir, int buildIndex) {
  auto engine = std::make_unique<Engine>(EngineConfig{.fixedDeltaTime = true});
  app::addEngineModules(*engine, dataDir, nullptr, {.headless = true, .mute = true});
  SceneLoader loader(assets);
  double seconds = 0;
  bool ok = false;
  engine->setSceneBuilder([&](World& world, int index) {
    Faults faults;
    const auto start = Clock::now();
    ok = loader.load(world, index, faults);
    seconds = since(start);
    return ok;
  });
  engine->loadSceneNow(buildIndex);
  return ok ? seconds : -1;
}

void BM_SceneLoadVsJsonParse(benchmark::State& state, bool warm) {
  game::registerGameTypes();
  const int buildIndex = static_cast<int>(state.range(0));
  const SceneFiles& files = sceneFiles(buildIndex);
  test::TempDir dataDir;
  SettingsStore store = SettingsStore::open(dataDir.path());
  SettingsStore::setCurrent(&store);
  auto assets = std::make_unique<Assets>(kAssetsRoot);
  if (warm) loadSeconds(*assets, dataDir.path(), buildIndex);
  double load = 0, bare = 0, asRead = 0;
  for (auto _ : state) {
    if (!warm) assets = std::make_unique<Assets>(kAssetsRoot);
    const double seconds = loadSeconds(*assets, dataDir.path(), buildIndex);
    if (seconds < 0) {
      state.SkipWithError("the scene was refused");
      break;
    }
    load += seconds;
    bare += bareParseSeconds(assets->root(), files);
    asRead += bareAsReadSeconds(assets->root(), files);
    state.SetIterationTime(seconds);
  }
  SettingsStore::setCurrent(nullptr);
  const double runs = static_cast<double>(state.iterations());
  state.counters["load_ms"] = 1e3 * load / runs;
  state.counters["parse_ms"] = 1e3 * bare / runs;
  state.counters["ratio"] = load / bare;
  state.counters["as_read_ms"] = 1e3 * asRead / runs;
  state.counters["ratio_as_read"] = load / asRead;
  state.counters["files"] = static_cast<double>(files.all.size());
  state.counters["kB"] = files.bytes / 1024;
}

/// An assets folder holding only the scene of `instances` prefab instances and its prefabs.
void writeInstancesScene(const std::filesystem::path& root, int instances) {
  using nlohmann::json;
  std::filesystem::create_directories(root / "prefabs");
  std::filesystem::create_directories(root / "scenes");
  const json leaf = {{"prefab", "leaf"},
                     {"root",
                      {{"name", "Leaf"},
                       {"components", json::array({{{"type", "BoxCollider"}, {"fields", {{"size", {0.2, 0.2, 0.2}}}}},
                                                   {{"type", "FoodPlacementPoint"},
                                                    {"fields", {{"foodRotationGuide", "Guide"}}}}})},
                       {"children", json::array({{{"name", "Guide"}}})}}}};
  const json crate = {
      {"prefab", "crate"},
      {"root",
       {{"name", "Crate"},
        {"components", json::array({{{"type", "BoxCollider"}, {"fields", {{"size", {1, 1, 1}}}}}})},
        {"children", json::array({{{"name", "Lid"},
                                   {"components", json::array({{{"type", "MeshRenderer"}, {"fields", {{"mesh", "box"}}}}})}},
                                  {{"prefab", "prefabs/leaf.json"},
                                   {"name", "Slot"},
                                   {"overrides", {{"FoodPlacementPoint", {{"surface", "fridgeBox"}}}}}}})}}}};
  json objects = json::array();
  for (int i = 0; i < instances; ++i)
    objects.push_back({{"prefab", "prefabs/crate.json"},
                       {"name", "C" + std::to_string(i)},
                       {"transform", {{"position", {i % 100, 0, i / 100}}}},
                       {"overrides",
                        {{"Slot#FoodPlacementPoint",
                          {{"foodType", "meat"}, {"foodRotationGuide", "/C" + std::to_string(i > 0 ? i - 1 : 0) + "/Lid"}}}}}});
  test::writeBytes(root / "prefabs/leaf.json", leaf.dump());
  test::writeBytes(root / "prefabs/crate.json", crate.dump());
  test::writeBytes(root / "scenes/many.json", json{{"scene", "many"}, {"buildIndex", 1}, {"objects", objects}}.dump());
}

/// Loads the scene of `root` into a fresh engine with the game's services and tears it down.
double loadAndTearDownSeconds(const std::filesystem::path& root, const std::filesystem::path& dataDir) {
  const auto start = Clock::now();
  auto engine = std::make_unique<Engine>(EngineConfig{.fixedDeltaTime = true});
  app::addEngineModules(*engine, dataDir, nullptr, {.headless = true, .mute = true});
  Assets assets(root);
  SceneLoader loader(assets);
  bool ok = false;
  engine->setSceneBuilder([&](World& world, int index) {
    Faults faults;
    ok = loader.load(world, index, faults);
    return ok;
  });
  engine->loadSceneNow(1);
  engine.reset();
  return ok ? since(start) : -1;
}

void BM_PrefabInstances(benchmark::State& state) {
  game::registerGameTypes();
  test::TempDir dir;
  const std::filesystem::path small = dir.path() / "10k", large = dir.path() / "40k";
  writeInstancesScene(small, 10000);
  writeInstancesScene(large, 40000);
  SettingsStore store = SettingsStore::open(dir.path());
  SettingsStore::setCurrent(&store);
  double smallSeconds = 0, largeSeconds = 0;
  for (auto _ : state) {
    const double s = loadAndTearDownSeconds(small, dir.path()), l = loadAndTearDownSeconds(large, dir.path());
    if (s < 0 || l < 0) {
      state.SkipWithError("the scene of many instances was refused");
      break;
    }
    smallSeconds += s;
    largeSeconds += l;
    state.SetIterationTime(s + l);
  }
  SettingsStore::setCurrent(nullptr);
  const double runs = static_cast<double>(state.iterations());
  state.counters["ms_10k"] = 1e3 * smallSeconds / runs;
  state.counters["ms_40k"] = 1e3 * largeSeconds / runs;
  state.counters["ratio"] = largeSeconds / smallSeconds;
}

}  // namespace

BENCHMARK(BM_PrefabInstances)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SceneLoadVsJsonParse, cold, false)->DenseRange(0, 3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SceneLoadVsJsonParse, warm, true)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
