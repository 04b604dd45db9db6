// The frame cost of the first game scene in each of its level states, against an empty frame
// (the same engine and services, no objects), both measured in the same run. The scene is
// played by the autoplay bot through input alone, headless; the bot's own thinking is taken
// out of each frame. Memory in use is the process's resident set (/proc/self/statm) and the
// bytes malloc has handed out (ours, Bullet's and the GL driver's alike), the most seen in
// each state. A second play draws with the GL backend offscreen, when a GL 3.3 core context
// can be made: its render phase is timed with glFinish inside, so that what the driver queued
// is paid in the frame that queued it. A software GL takes a tenth of a second per frame, so
// that play draws one frame in kGlStride of each state (the others are gathered, not drawn)
// and times only the drawn ones. Each drawn frame is also drawn once more beforehand with
// culling off, timed on its own and left out of the frame: the GL states report the draw
// calls and indices sent per frame (both passes) with and without culling, and the ratio
// of their draw times.
// Each benchmark is one state of one play; its time is the state's mean frame time, and the
// p50/p90/p99/max of its frames are counters. BM_Autoplay/null plays the ten levels again, as
// a headless run does, and gives its game time over its wall time, every frame counted whole
// (the bot's thinking and the scene load included). BM_CoalPile/N pours N coals from the
// pouch's own templates over the grill's bed (where the bot's first pour comes to rest, found
// by playing it), lets them fall for 3 s, checks that every one lies in the bed, and then times
// 8 s of whole headless frames of the pile; a pile that spills is reported, not timed.
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "app/bot/autoplay_bot.h"
#include "app/engine_modules.h"
#include "engine/core/log.h"
#include "engine/data/assets.h"
#include "engine/data/scene_loader.h"
#include "engine/loop/engine.h"
#include "engine/platform/window.h"
#include "engine/render/gl/gl.h"
#include "engine/render/gl/gl_backend.h"
#include "engine/render/null_backend.h"
#include "engine/store/settings_store.h"
#include "game/flow/level_manager.h"
#include "game/stations/pouch.h"
#include "game/register.h"
#include "tests/engine/temp_dir.h"

using namespace ember;
using game::LevelState;

namespace {

// The source tree's assets, named outright: the benchmarks run from any folder.
const std::filesystem::path kAssetsRoot = std::filesystem::path(EMBER_SOURCE_DIR) / "assets";

constexpr int kScreenWidth = 540, kScreenHeight = 960;
constexpr int kLevels = 10, kGlLevels = 4;  // the GL play draws in software: a shorter one
constexpr uint64_t kFrameLimit = 60000;  // a stuck bot ends the play instead of the run
constexpr int kGlStride = 8;

/// How many empty frames are timed, after a few untimed ones that fill caches and pools.
struct EmptyRun {
  int warmUp, timed;
};
constexpr EmptyRun kEmptyNull{300, 5000}, kEmptyGl{10, 100};
constexpr int kMemoryEvery = 16;  // frames between memory samples within a state

using Clock = std::chrono::steady_clock;
double since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

struct MemoryInUse {
  double residentBytes = 0;
  double heapBytes = 0;
};

MemoryInUse memoryInUse() {
  long pages = 0, resident = 0;
  if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  const struct mallinfo2 heap = mallinfo2();
  return {static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)),
          static_cast<double>(heap.uordblks + heap.hblkhd)};
}

/// The bot, with the time it took to choose the input of the last frame.
class TimedBot final : public InputSource {
 public:
  InputFrame next(uint64_t frame) override {
    const auto start = Clock::now();
    InputFrame input = bot.next(frame);
    seconds = since(start);
    return input;
  }
  explicit TimedBot(int levels) : bot(levels, app::BotSkill::perfect, kScreenWidth, kScreenHeight) {}
  app::AutoplayBot bot;
  double seconds = 0;
};

/// Two marks around the render phase: one module added before every service, one after
/// them, so that the render() calls of all services lie between the two.
struct RenderPhase {
  Clock::time_point start;
  double seconds = 0;
  bool finishGl = false;
};

class RenderPhaseMark final : public EngineModule {
 public:
  RenderPhaseMark(RenderPhase& phase, bool end) : phase_(phase), end_(end) {}
  void render() override {
    if (!end_) {
      phase_.start = Clock::now();
      return;
    }
    if (phase_.finishGl) glFinish();
    phase_.seconds = since(phase_.start);
  }

 private:
  RenderPhase& phase_;
  bool end_;
};

/// What the GL backend sent in one drawn frame, and how long it took to the last glFinish.
struct DrawCost {
  double seconds = 0;
  double draws = 0;    ///< both passes
  double indices = 0;  ///< both passes
  void add(const DrawCost& other) {
    seconds += other.seconds;
    draws += other.draws;
    indices += other.indices;
  }
};

/// A backend that draws only the frames it is told to; with the GL backend, each drawn frame
/// is first drawn unculled, as a reference.
class SampledBackend final : public RenderBackend {
 public:
  explicit SampledBackend(std::unique_ptr<RenderBackend> inner)
      : inner_(std::move(inner)), gl_(dynamic_cast<GlBackend*>(inner_.get())) {}
  const char* name() const override { return inner_->name(); }
  void drawFrame(const RenderFrame& frame) override {
    if (!drawThisFrame) return;
    if (!gl_) return inner_->drawFrame(frame);
    gl_->setCulling(false);
    unculled = timedDraw(frame);
    gl_->setCulling(true);
    culled = timedDraw(frame);
  }
  bool drawsFrames() const override { return drawThisFrame && inner_->drawsFrames(); }
  void sceneUnloading() override { inner_->sceneUnloading(); }
  bool drawThisFrame = true;
  DrawCost culled, unculled;  ///< of the last drawn frame

 private:
  DrawCost timedDraw(const RenderFrame& frame) {
    glFinish();
    const auto start = Clock::now();
    gl_->drawFrame(frame);
    glFinish();
    const GlBackend::Stats& stats = gl_->stats();
    return {since(start), static_cast<double>(stats.draws + stats.shadowDraws),
            static_cast<double>(stats.indices + stats.shadowIndices)};
  }
  std::unique_ptr<RenderBackend> inner_;
  GlBackend* gl_;
};

/// An engine with the services of a game run, drawing with `gl` (null: the null backend).
struct Session {
  Session(Assets& assets, const std::filesystem::path& dataDir, std::unique_ptr<RenderBackend> gl)
      : loader(assets), isGl(gl != nullptr) {
    // Headless, the game's null backend takes no frames: neither does this one.
    auto sampled = std::make_unique<SampledBackend>(gl ? std::move(gl) : std::make_unique<NullBackend>(false));
    backend = sampled.get();
    engine.addModule(std::make_unique<RenderPhaseMark>(phase, false));
    app::addEngineModules(engine, dataDir, std::move(sampled), {.headless = true, .mute = true});
    engine.addModule(std::make_unique<RenderPhaseMark>(phase, true));
    loader.install(engine);
  }
  /// Runs one frame, drawn or not; the unculled reference draw is not part of its time.
  void tick(bool draw) {
    backend->drawThisFrame = draw;
    backend->culled = backend->unculled = {};
    phase.finishGl = isGl && draw;
    engine.tick();
    phase.seconds -= backend->unculled.seconds;
  }
  RenderPhase phase;
  SceneLoader loader;
  bool isGl;
  SampledBackend* backend = nullptr;
  Engine engine{{.fixedDeltaTime = true, .seed = 1}};
};

struct Cost {
  int seen = 0;  ///< frames run in the state, timed or not
  int frames = 0;  ///< frames timed
  double frameSeconds = 0, renderSeconds = 0, longestFrame = 0;
  std::vector<double> frameTimes;  ///< each timed frame's seconds
  DrawCost culled, unculled;  ///< summed over the timed frames
  MemoryInUse most;
  void add(double frame, double render, const SampledBackend& backend) {
    ++frames;
    culled.add(backend.culled);
    unculled.add(backend.unculled);
    frameSeconds += frame;
    frameTimes.push_back(frame);
    renderSeconds += render;
    longestFrame = std::max(longestFrame, frame);
    if (frames % kMemoryEvery == 1) {
      const MemoryInUse now = memoryInUse();
      most.residentBytes = std::max(most.residentBytes, now.residentBytes);
      most.heapBytes = std::max(most.heapBytes, now.heapBytes);
    }
  }
};

struct Play {
  std::string problem;  ///< why the play could not run; empty when it ran
  Cost empty;
  std::map<LevelState, Cost> states;
  int levels = 0;
};

/// The value below which `fraction` of the frames lie.
double percentile(std::vector<double> times, double fraction) {
  if (times.empty()) return 0;
  std::sort(times.begin(), times.end());
  return times[std::min(times.size() - 1, static_cast<size_t>(fraction * static_cast<double>(times.size())))];
}

void setPercentileCounters(benchmark::State& state, const std::vector<double>& times) {
  state.counters["p50_us"] = 1e6 * percentile(times, 0.50);
  state.counters["p90_us"] = 1e6 * percentile(times, 0.90);
  state.counters["p99_us"] = 1e6 * percentile(times, 0.99);
  state.counters["max_us"] = 1e6 * percentile(times, 1.0);
}

/// The GL window of the process, opened on first use; null, with `problem`, when it cannot be.
Window* glWindow(std::string& problem) {
  static std::string why;
  static const std::unique_ptr<Window> window = [] {
    ScopedCapture errors(LogChannel::Error);
    auto opened = Window::open({.width = kScreenWidth, .height = kScreenHeight, .vsync = false, .offscreen = true});
    for (const std::string& line : errors.lines()) why += line;
    return opened;
  }();
  if (!window) problem = "no GL context (" + why + "): the GL part is skipped";
  return window.get();
}

std::unique_ptr<RenderBackend> backendFor(bool gl, Assets& assets, std::string& problem) {
  if (!gl) return nullptr;
  Window* window = glWindow(problem);
  if (!window) return nullptr;
  ScopedCapture errors(LogChannel::Error);
  std::unique_ptr<RenderBackend> backend = makeGlBackend(*window, assets);
  if (!backend) problem = "the GL backend did not start: the GL part is skipped";
  return backend;
}

void measureEmpty(Play& play, Assets& assets, const std::filesystem::path& dataDir, bool gl) {
  std::unique_ptr<RenderBackend> backend = backendFor(gl, assets, play.problem);
  if (gl && !backend) return;
  Session session(assets, dataDir, std::move(backend));
  const EmptyRun run = gl ? kEmptyGl : kEmptyNull;
  for (int i = 0; i < run.warmUp; ++i) session.tick(true);
  for (int i = 0; i < run.timed; ++i) {
    const auto start = Clock::now();
    session.tick(true);
    play.empty.add(since(start) - session.backend->unculled.seconds, session.phase.seconds, *session.backend);
  }
}

void playScene(Play& play, Assets& assets, const std::filesystem::path& dataDir, bool gl) {
  std::unique_ptr<RenderBackend> backend = backendFor(gl, assets, play.problem);
  if (gl && !backend) return;
  Session session(assets, dataDir, std::move(backend));
  TimedBot input(gl ? kGlLevels : kLevels);
  session.engine.setInputSource(&input);
  ScopedCapture errors(LogChannel::Error);
  if (!session.engine.loadSceneNow(1)) {
    play.problem = "game scene 1 could not be loaded";
    for (const std::string& line : errors.lines()) play.problem += " / " + line;
    return;
  }
  GameObject* managers = session.engine.world().find("/Managers");
  const Ref<game::LevelManager> levels(managers ? managers->getComponent<game::LevelManager>() : nullptr);
  // Another scene after an end screen ends the play: only scene 1 is measured.
  for (uint64_t frame = 0; levels.get() && !input.bot.finished() && frame < kFrameLimit &&
                           session.engine.activeScene() == 1;
       ++frame) {
    Cost& cost = play.states[levels.get()->currentLevelState];
    const bool timed = cost.seen++ % (gl ? kGlStride : 1) == 0;
    const auto start = Clock::now();
    session.tick(timed);
    if (timed)
      cost.add(since(start) - input.seconds - session.backend->unculled.seconds, session.phase.seconds,
               *session.backend);
  }
  play.levels = input.bot.levelsCompleted();
}

/// Both plays of a backend, in one run: the empty frames just before the game's.
const Play& playthrough(bool gl) {
  static std::optional<Play> plays[2];
  std::optional<Play>& play = plays[gl ? 1 : 0];
  if (play) return *play;
  play.emplace();
  test::TempDir dataDir;
  SettingsStore store = SettingsStore::open(dataDir.path());
  SettingsStore::setCurrent(&store);
  Assets assets(kAssetsRoot);
  measureEmpty(*play, assets, dataDir.path(), gl);
  if (play->problem.empty()) playScene(*play, assets, dataDir.path(), gl);
  SettingsStore::setCurrent(nullptr);
  return *play;
}

void setMemoryCounters(benchmark::State& state, const Cost& cost) {
  state.counters["rss_MB"] = cost.most.residentBytes / (1 << 20);
  state.counters["heap_MB"] = cost.most.heapBytes / (1 << 20);
}

void emptyFrame(benchmark::State& state, bool gl) {
  const Play& play = playthrough(gl);
  if (!play.problem.empty()) return state.SkipWithError(play.problem.c_str());
  const Cost& empty = play.empty;
  for (auto _ : state) state.SetIterationTime(empty.frameSeconds / empty.frames);
  state.counters["frames"] = empty.frames;
  state.counters["render_us"] = 1e6 * empty.renderSeconds / empty.frames;
  setMemoryCounters(state, empty);
}

void stateFrame(benchmark::State& state, bool gl, LevelState levelState) {
  const Play& play = playthrough(gl);
  if (!play.problem.empty()) return state.SkipWithError(play.problem.c_str());
  const auto found = play.states.find(levelState);
  if (found == play.states.end()) return state.SkipWithError("the bot's play never reached this state");
  const Cost& cost = found->second;
  const Cost& empty = play.empty;
  const double mean = cost.frameSeconds / cost.frames;
  for (auto _ : state) state.SetIterationTime(mean);
  state.counters["frames"] = cost.frames;
  state.counters["frames_in_state"] = cost.seen;
  state.counters["ratio"] = mean / (empty.frameSeconds / empty.frames);
  state.counters["longest_us"] = 1e6 * cost.longestFrame;
  state.counters["render_us"] = 1e6 * cost.renderSeconds / cost.frames;
  state.counters["render_ratio"] = cost.renderSeconds / cost.frames / (empty.renderSeconds / empty.frames);
  state.counters["levels_played"] = play.levels;
  setPercentileCounters(state, cost.frameTimes);
  if (gl) {
    state.counters["draws"] = cost.culled.draws / cost.frames;
    state.counters["indices"] = cost.culled.indices / cost.frames;
    state.counters["unculled_draws"] = cost.unculled.draws / cost.frames;
    state.counters["unculled_indices"] = cost.unculled.indices / cost.frames;
    state.counters["cull_ratio"] = cost.culled.seconds / cost.unculled.seconds;
  }
  setMemoryCounters(state, cost);
}

// A play of its own, as `--headless --autoplay` runs it: no clock read or memory sample inside.
void autoplay(benchmark::State& state) {
  test::TempDir dataDir;
  SettingsStore store = SettingsStore::open(dataDir.path());
  SettingsStore::setCurrent(&store);
  double wall = 0, game = 0;
  int levels = 0;
  bool loaded = false;
  {
    Assets assets(kAssetsRoot);
    Session session(assets, dataDir.path(), nullptr);
    app::AutoplayBot bot(kLevels, app::BotSkill::perfect, kScreenWidth, kScreenHeight);
    session.engine.setInputSource(&bot);
    const auto start = Clock::now();
    loaded = session.engine.loadSceneNow(1);
    for (uint64_t frame = 0; loaded && !bot.finished() && frame < kFrameLimit; ++frame) session.engine.tick();
    wall = since(start);
    game = Time::timeExact();
    levels = bot.levelsCompleted();
  }
  SettingsStore::setCurrent(nullptr);
  if (!loaded) return state.SkipWithError("game scene 1 could not be loaded");
  for (auto _ : state) state.SetIterationTime(wall);
  state.counters["levels_played"] = levels;
  state.counters["game_s"] = game;
  state.counters["wall_s"] = wall;
  state.counters["game_over_wall"] = game / wall;
}

/// Where a real pour comes to rest: the box around the coals the bot's first pour left lying.
struct Bed {
  glm::vec3 low{1e9f}, high{-1e9f};
  int coals = 0;
  glm::vec3 centre() const { return 0.5f * (low + high); }
};

game::Pouch* pouchOf(World& world) {
  for (Component* c : world.componentsOf<game::Pouch>())
    if (c) return static_cast<game::Pouch*>(c);
  return nullptr;
}

/// The coals under the pouch's coal parent that are in play.
std::vector<GameObject*> coalsInPlay(World& world) {
  std::vector<GameObject*> out;
  game::Pouch* pouch = pouchOf(world);
  if (!pouch || !pouch->coalParent) return out;
  for (Transform* child : pouch->coalParent->transform().children())
    if (child->gameObject().activeInHierarchy()) out.push_back(&child->gameObject());
  return out;
}

std::optional<Bed> bedOfARealPour(Assets& assets, const std::filesystem::path& dataDir) {
  Session session(assets, dataDir, nullptr);
  app::AutoplayBot bot(1, app::BotSkill::perfect, kScreenWidth, kScreenHeight);
  session.engine.setInputSource(&bot);
  if (!session.engine.loadSceneNow(1)) return std::nullopt;
  GameObject* managers = session.engine.world().find("/Managers");
  const Ref<game::LevelManager> levels(managers ? managers->getComponent<game::LevelManager>() : nullptr);
  int afterPour = -1;
  for (uint64_t frame = 0; levels.get() && frame < kFrameLimit && afterPour != 0; ++frame) {
    session.tick(true);
    if (afterPour > 0) --afterPour;
    else if (afterPour < 0 && levels.get()->currentLevelState == LevelState::FireWoodState) afterPour = 120;
  }
  if (afterPour != 0) return std::nullopt;
  Bed bed;
  for (GameObject* coal : coalsInPlay(session.engine.world())) {
    const glm::vec3 p = coal->transform().position();
    bed.low = glm::min(bed.low, p);
    bed.high = glm::max(bed.high, p);
    ++bed.coals;
  }
  if (bed.coals == 0) return std::nullopt;
  return bed;
}

/// Pours `count` coals from the pouch's templates in layers of 14 x 8, 0.08 apart, starting
/// 0.1 above the middle of the bed.
bool pourCoals(World& world, int count, const Bed& bed) {
  game::Pouch* pouch = pouchOf(world);
  if (!pouch || pouch->coalTemplates.empty() || !pouch->coalParent) return false;
  const glm::vec3 base = bed.centre() + glm::vec3(0.0f, 0.5f * (bed.high.y - bed.low.y) + 0.1f, 0.0f);
  for (int i = 0; i < count; ++i) {
    const auto& coalTemplate = pouch->coalTemplates[static_cast<size_t>(i) % pouch->coalTemplates.size()];
    GameObject* coal = coalTemplate.instantiate(&pouch->coalParent->transform());
    if (!coal) return false;
    const int layer = i / 112, row = (i % 112) / 14, column = i % 14;
    coal->transform().setPosition(base + glm::vec3(0.08f * static_cast<float>(column) - 0.52f,
                                                   0.08f * static_cast<float>(layer),
                                                   0.08f * static_cast<float>(row) - 0.28f));
  }
  return true;
}

/// The coals that lie outside the bed: beyond its sides by more than a coal or below it.
int coalsOutOfBed(World& world, const Bed& bed) {
  constexpr float kSlack = 0.1f;
  int out = 0;
  for (GameObject* coal : coalsInPlay(world)) {
    const glm::vec3 p = coal->transform().position();
    if (p.x < bed.low.x - kSlack || p.x > bed.high.x + kSlack || p.z < bed.low.z - kSlack ||
        p.z > bed.high.z + kSlack || p.y < bed.low.y - kSlack)
      ++out;
  }
  return out;
}

/// The bed of the bot's first pour, found once.
const std::optional<Bed>& realBed() {
  static const std::optional<Bed> bed = [] {
    test::TempDir dataDir;
    SettingsStore store = SettingsStore::open(dataDir.path());
    SettingsStore::setCurrent(&store);
    Assets assets(kAssetsRoot);
    std::optional<Bed> found = bedOfARealPour(assets, dataDir.path());
    SettingsStore::setCurrent(nullptr);
    return found;
  }();
  return bed;
}

void coalPile(benchmark::State& state) {
  constexpr int kSettleFrames = 180, kFrames = 480;
  const int coals = static_cast<int>(state.range(0));
  const std::optional<Bed>& bed = realBed();
  if (!bed) return state.SkipWithError("the bot's first pour could not be played to find the grill's bed");
  test::TempDir dataDir;
  SettingsStore store = SettingsStore::open(dataDir.path());
  SettingsStore::setCurrent(&store);
  std::vector<double> frames;
  std::string problem;
  {
    Assets assets(kAssetsRoot);
    Session session(assets, dataDir.path(), nullptr);
    if (!session.engine.loadSceneNow(1)) problem = "the first game scene could not be loaded";
    if (problem.empty()) {
      session.tick(true);  // the pouch makes its pool before the first frame
      // The pool lies inactive at the coal parent: only the poured coals are in play.
      for (GameObject* pooled : coalsInPlay(session.engine.world())) pooled->setActive(false);
      if (!pourCoals(session.engine.world(), coals, *bed)) problem = "the pouch's coals could not be poured";
    }
    if (problem.empty()) {
      for (int i = 0; i < kSettleFrames; ++i) session.tick(true);
      if (const int out = coalsOutOfBed(session.engine.world(), *bed); out > 0)
        problem = std::to_string(out) + " of " + std::to_string(coals) + " coals fell out of the grill's bed";
    }
    for (int i = 0; problem.empty() && i < kFrames; ++i) {
      const auto start = Clock::now();
      session.tick(true);
      frames.push_back(since(start));
    }
    if (problem.empty() && coalsOutOfBed(session.engine.world(), *bed) > 0)
      problem = "coals rolled out of the grill's bed while timed";
  }
  SettingsStore::setCurrent(nullptr);
  if (!problem.empty()) return state.SkipWithError(problem.c_str());
  double total = 0;
  for (double f : frames) total += f;
  for (auto _ : state) state.SetIterationTime(total / kFrames);
  setPercentileCounters(state, frames);
  state.counters["bed_y"] = bed->low.y;
  state.counters["real_pour"] = bed->coals;
  state.counters["within_frame"] = percentile(frames, 1.0) <= 1.0 / 60.0 ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  game::registerGameTypes();
  for (const bool gl : {false, true}) {
    const std::string backend = gl ? "gl" : "null";
    benchmark::RegisterBenchmark(("BM_EmptyFrame/" + backend).c_str(), emptyFrame, gl)
        ->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);
    for (const auto& [levelState, name] : game::levelStateNames)
      benchmark::RegisterBenchmark(("BM_Frame/" + backend + "/" + std::string(name)).c_str(), stateFrame, gl, levelState)
          ->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);
  }
  benchmark::RegisterBenchmark("BM_Autoplay/null", autoplay)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
  for (const int coals : {40, 100, 200, 400, 1000})
    benchmark::RegisterBenchmark("BM_CoalPile", coalPile)
        ->Arg(coals)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
