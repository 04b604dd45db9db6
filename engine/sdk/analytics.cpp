#include "engine/sdk/analytics.h"

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/core/log.h"

namespace ember {
namespace {
const char* statusName(ProgressionStatus s) {
  switch (s) {
    case ProgressionStatus::Start: return "start";
    case ProgressionStatus::Complete: return "complete";
    case ProgressionStatus::Fail: return "fail";
  }
  return "start";
}
}  // namespace

Analytics::Analytics(std::string dataDirectory)
    : directory_(std::move(dataDirectory)), path_((std::filesystem::path(directory_) / "analytics.jsonl").string()) {}

Analytics* Analytics::find(std::string_view call) {
  Engine* engine = Engine::currentOrNull();
  Analytics* module = engine ? engine->module<Analytics>() : nullptr;
  if (!module)
    Log::error("Analytics::" + std::string(call) +
               ": the engine has no Analytics module; the app adds one with "
               "engine.addModule(std::make_unique<Analytics>(dataDir))");
  return module;
}

void Analytics::initialize() {
  if (Analytics* a = find("initialize")) a->initialized_ = true;
}

bool Analytics::isInitialized() {
  Engine* engine = Engine::currentOrNull();
  Analytics* module = engine ? engine->module<Analytics>() : nullptr;
  return module && module->initialized_;
}

void Analytics::progressionEvent(ProgressionStatus status, std::string_view name) {
  Analytics* a = find("progressionEvent");
  if (!a) return;
  if (!a->initialized_) {
    Log::error("Analytics::progressionEvent(\"" + std::string(name) +
               "\") before Analytics::initialize(); the event is dropped, initialise first");
    return;
  }
  nlohmann::ordered_json line = {{"event", "progression"},
                                 {"status", statusName(status)},
                                 {"name", name},
                                 {"time", std::round(Time::timeExact() * 1000.0) / 1000.0},
                                 {"frame", Time::frameCount()}};
  std::error_code ignored;
  std::filesystem::create_directories(a->directory_, ignored);
  std::ofstream out(a->path_, std::ios::app);
  out << line.dump() << '\n';
  out.flush();
  if (!out) Log::error("Analytics: cannot append to " + a->path_ + "; check that the data directory is writable");
}

}  // namespace ember
