// Start-up against bare programs that do the same outside work. Each round runs, one after
// the other: bare_gl_window (a GL 3.3 window offscreen, a 4x multisampled target of the game's
// size cleared, resolved, read back and written as a PNG), the game to its first drawn frame
// with offscreen GL and a screenshot (start-up scene, then the first game scene's first frame,
// its PNG written), bare_headless (SDL without video, a Bullet world stepped twice) and the
// same game start-up headless; the medians over the rounds give "gl_ratio" (game with GL over
// bare GL window) and "headless_ratio" (headless game over bare headless). Memory: the peak
// resident set of a game run with offscreen GL through the end of level 1 (the bot plays it),
// over the bare GL window's. Then the executable as a user runs it: `ember --headless
// --autoplay 10 --fixed-dt --seed 1 --frames 18000` (300 s of game), its game seconds over its
// CPU seconds (user and system, from the kernel) and over its wall time.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "tests/engine/temp_dir.h"

extern char** environ;

namespace {

constexpr int kRounds = 7;

struct Exit {
  bool ok = false;
  double seconds = 0;
  double peakResidentBytes = 0;
  double cpuSeconds = 0;  ///< user and system
};

Exit run(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  Exit exit;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    struct rusage usage {};
    if (wait4(pid, &status, 0, &usage) == pid) {
      exit.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      exit.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
      exit.peakResidentBytes = static_cast<double>(usage.ru_maxrss) * 1024.0;
      exit.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                        1e-6 * static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
    }
  }
  posix_spawn_file_actions_destroy(&actions);
  return exit;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void BM_StartUpVsBareWindow(benchmark::State& state) {
  const std::string bin = EMBER_BINARY_DIR;
  ember::test::TempDir dir;
  const std::string data = (dir.path() / "data").string(), shot = (dir.path() / "shot.png").string();
  const std::string bareShot = (dir.path() / "bare.png").string();
  const std::vector<std::string> bare{bin + "/bench/bare_gl_window", "--png", bareShot};
  const std::vector<std::string> bareHeadless{bin + "/bench/bare_headless"};
  const std::vector<std::string> game{bin + "/ember", "--headless", "--mute", "--frames", "2", "--data-dir", data};
  std::vector<std::string> gl = game;
  gl.insert(gl.end(), {"--screenshot", shot});
  std::vector<double> bareSeconds, glSeconds, bareHeadlessSeconds, headlessSeconds;
  for (auto _ : state) {
    for (int round = 0; round < kRounds; ++round) {
      const Exit b = run(bare), g = run(gl), bh = run(bareHeadless), h = run(game);
      if (!b.ok || !g.ok || !bh.ok || !h.ok) return state.SkipWithError("a start-up run failed (run it by hand to see why)");
      bareSeconds.push_back(b.seconds);
      glSeconds.push_back(g.seconds);
      bareHeadlessSeconds.push_back(bh.seconds);
      headlessSeconds.push_back(h.seconds);
    }
    state.SetIterationTime(median(glSeconds));
  }
  const Exit window = run(bare);
  const Exit level = run({bin + "/ember", "--headless", "--mute", "--autoplay", "1", "--data-dir",
                          (dir.path() / "level").string(), "--screenshot", shot});
  if (!window.ok || !level.ok) return state.SkipWithError("the level-1 run failed (run it by hand to see why)");
  const double floor = median(bareSeconds), headlessFloor = median(bareHeadlessSeconds);
  state.counters["bare_ms"] = 1e3 * floor;
  state.counters["bare_headless_ms"] = 1e3 * headlessFloor;
  state.counters["gl_ms"] = 1e3 * median(glSeconds);
  state.counters["headless_ms"] = 1e3 * median(headlessSeconds);
  state.counters["gl_ratio"] = median(glSeconds) / floor;
  state.counters["headless_ratio"] = median(headlessSeconds) / headlessFloor;
  state.counters["bare_rss_MB"] = window.peakResidentBytes / (1 << 20);
  state.counters["level1_rss_MB"] = level.peakResidentBytes / (1 << 20);
  state.counters["rss_ratio"] = level.peakResidentBytes / window.peakResidentBytes;
}

void BM_HeadlessRunAsAUserRunsIt(benchmark::State& state) {
  constexpr double kGameSeconds = 18000.0 / 60.0;
  const std::string bin = EMBER_BINARY_DIR;
  ember::test::TempDir dir;
  Exit play;
  for (auto _ : state) {
    play = run({bin + "/ember", "--headless", "--autoplay", "10", "--fixed-dt", "--seed", "1", "--frames", "18000",
                "--data-dir", (dir.path() / "data").string()});
    if (!play.ok) return state.SkipWithError("the headless run failed (run it by hand to see why)");
    state.SetIterationTime(play.seconds);
  }
  state.counters["game_s"] = kGameSeconds;
  state.counters["cpu_s"] = play.cpuSeconds;
  state.counters["wall_s"] = play.seconds;
  state.counters["game_over_cpu"] = kGameSeconds / play.cpuSeconds;
  state.counters["game_over_wall"] = kGameSeconds / play.seconds;
}

}  // namespace

BENCHMARK(BM_HeadlessRunAsAUserRunsIt)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUpVsBareWindow)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
