#include "app/level_state_shots.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/core/time.h"
#include "engine/render/gl/gl.h"

namespace ember::app {

LevelStateShots::LevelStateShots(const GlBackend& renderer, std::filesystem::path dir)
    : renderer_(renderer), dir_(std::move(dir)) {}

void LevelStateShots::write(std::string_view line) {
  // Every trace line passes here; only level states are parsed.
  if (!line.starts_with(R"({"event":"levelState")")) return;
  const nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
  if (event.is_discarded() || !event.contains("state") || !event.contains("level")) return;
  // The frame on screen is still the previous state's last one: its shot is due now.
  if (!pendingName_.empty()) shoot();
  char name[160];
  std::snprintf(name, sizeof name, "%04d-level%d-%s.png", ++numbered_, event["level"].get<int>() + 1,
                event["state"].get<std::string>().c_str());
  pendingName_ = name;
  pendingDue_ = Time::timeExact() + kSettleSeconds;
}

bool LevelStateShots::wantsFrame(double frameEnd) const {
  constexpr uint64_t kEveryFewFrames = 6;
  if (pendingName_.empty()) return false;
  return frameEnd + 1e-9 >= pendingDue_ || (Time::frameCount() + 1) % kEveryFewFrames == 0;
}

void LevelStateShots::afterFrame() {
  if (!pendingName_.empty() && Time::timeExact() + 1e-9 >= pendingDue_) shoot();
}

void LevelStateShots::finish() {
  if (!pendingName_.empty()) shoot();
}

void LevelStateShots::shoot() {
  if (renderer_.screenshot((dir_ / pendingName_).string())) ++written_;
  else failed_ = true;
  pendingName_.clear();
}

}  // namespace ember::app
