/*
 * Turns trace lines into screenshots in two steps: write() only queues a file name with a due
 * time, in the middle of a frame, and afterFrame() or finish() later takes the picture. One shot
 * waits at a time, so a new event first writes the one before it.
 */
#include "app/level_state_shots.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/core/time.h"
#include "engine/render/gl/gl.h"

namespace ember::app {

LevelStateShots::LevelStateShots(const GlBackend& renderer, std::filesystem::path dir)
    : renderer_(renderer), dir_(std::move(dir)) {}

void LevelStateShots::write(std::string_view line) {
  // Every trace line passes here; only level states and the finished end screen are parsed.
  const bool state = line.starts_with(R"({"event":"levelState")");
  if (!state && !line.starts_with(R"({"event":"endScreen")")) return;
  // With exceptions switched off, a malformed line comes back as discarded and is skipped.
  const nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
  if (event.is_discarded()) return;
  if (state) {
    if (!event.contains("state") || !event.contains("level")) return;
    // The event counts levels from 0, so its 0 becomes "level1"; the end screen reuses the last
    // level seen.
    level_ = event["level"].get<int>() + 1;
  }
  // The frame on screen is still the previous state's last one: its shot is due now.
  if (!pendingName_.empty()) shoot();
  const std::string what = state ? event["state"].get<std::string>() : "EndScreen";
  char name[160];
  std::snprintf(name, sizeof name, "%04d-level%d-%s.png", ++numbered_, level_, what.c_str());
  pendingName_ = name;
  pendingDue_ = Time::timeExact() + (state ? kSettleSeconds : kEndScreenSeconds);
}

bool LevelStateShots::wantsFrame(double frameEnd) const {
  constexpr uint64_t kEveryFewFrames = 6;
  if (pendingName_.empty()) return false;
  // The 1e-9 absorbs rounding in the game time. At frame count 11 the coming frame is the 12th, a
  // multiple of 6, and is wanted although the shot is not yet due.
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
  // The name is cleared after a failure too, so a failed shot is not tried again.
  pendingName_.clear();
}

}  // namespace ember::app
