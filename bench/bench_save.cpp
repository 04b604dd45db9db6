// One SavePlayer (the record as JSON text, then the settings store's durable write: temp file,
// fsync, rename over settings.json, fsync of the folder) against the same steps done bare on
// the same bytes in the same folder: write a temp file, fsync it, rename it over another file,
// fsync the folder. The two alternate within each run, so that both
// meet the disk in the same mood; the "ratio" counter is the save's time over the bare one's.
// The folder is in the system temp folder: on a RAM-backed one fsync costs next to nothing and
// the ratio shows the work around the disk instead.
// Opening a settings file of many keys, at two sizes: the larger one's time over the smaller's
// is about their ratio of keys when the read is linear, its square when it is not.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/store/settings_store.h"
#include "game/core/save_load.h"
#include "tests/engine/temp_dir.h"

using namespace ember;

namespace {

using Clock = std::chrono::steady_clock;
double since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

bool writeDurably(const std::filesystem::path& file, const std::string& bytes) {
  const std::filesystem::path temp = file.string() + ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return false;
  bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok && ::rename(temp.c_str(), file.c_str()) == 0;
  const int dir = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY);
  if (dir < 0) return false;
  ok = ::fsync(dir) == 0 && ok;
  return ::close(dir) == 0 && ok;
}

void BM_SavePlayerVsBareWrite(benchmark::State& state) {
  test::TempDir dir;
  SettingsStore store = SettingsStore::open(dir.path());
  SettingsStore::setCurrent(&store);
  const std::filesystem::path bareFile = dir.path() / "bare.json";
  // A record late in the game: every box unlocked.
  game::PlayerData data;
  data.unlockedFridgeBoxes = {"meatBox", "salmonBox", "pepperBox", "eggPlantBox",
                              "chickenBox", "sausageBox", "onionBox", "spoiledMeatBox"};
  double save = 0, bare = 0;
  for (auto _ : state) {
    ++data.moneyAmount;  // a new text each time, as after each level
    auto start = Clock::now();
    game::SaveLoad::SavePlayer(data);
    const double saveSeconds = since(start);
    const std::string bytes = test::readBytes(store.filePath());
    start = Clock::now();
    if (!writeDurably(bareFile, bytes)) {
      state.SkipWithError("the bare file could not be written");
      break;
    }
    bare += since(start);
    save += saveSeconds;
    state.SetIterationTime(saveSeconds);
  }
  SettingsStore::setCurrent(nullptr);
  // 1 when the store holds the last record: what was timed was a real save.
  state.counters["saved"] = store.get(game::SaveLoad::key) == game::SaveLoad::convertJson(data) ? 1 : 0;
  state.counters["bytes"] = static_cast<double>(test::readBytes(store.filePath()).size());
  state.counters["save_us"] = 1e6 * save / static_cast<double>(state.iterations());
  state.counters["bare_us"] = 1e6 * bare / static_cast<double>(state.iterations());
  state.counters["ratio"] = save / bare;
}

void BM_OpenSettingsOfManyKeys(benchmark::State& state) {
  test::TempDir dir;
  std::string text = "{";
  for (int64_t i = 0; i < state.range(0); ++i) text += "\"k" + std::to_string(i) + "\": \"v\", ";
  text.resize(text.size() - 2);
  text += "}";
  test::writeBytes(dir.path() / SettingsStore::fileName, text);
  size_t keys = 0;
  for (auto _ : state) keys = SettingsStore::open(dir.path()).keys().size();
  state.counters["keys_read"] = static_cast<double>(keys);
}

}  // namespace

BENCHMARK(BM_OpenSettingsOfManyKeys)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SavePlayerVsBareWrite)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
