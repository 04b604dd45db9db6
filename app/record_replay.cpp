#include "app/record_replay.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <system_error>

#include "engine/input/run_recording.h"
#include "engine/loop/engine.h"

namespace ember::app {
namespace {

bool sameFile(const std::string& a, const std::string& b) {
  std::error_code ecA, ecB;
  const auto pathA = std::filesystem::weakly_canonical(a, ecA);
  const auto pathB = std::filesystem::weakly_canonical(b, ecB);
  return ecA || ecB ? a == b : pathA == pathB;
}

std::map<std::string, std::string> contents(const SettingsStore& store) {
  std::map<std::string, std::string> values;
  for (const std::string& key : store.keys()) values[key] = store.getOr(key, "");
  return values;
}

}  // namespace

std::unique_ptr<ReplayInput> prepareReplay(Options& o, RecordingHeader& header, std::string& problem) {
  if (o.replayFile.empty()) return nullptr;
  if (!o.recordFile.empty() && sameFile(o.recordFile, o.replayFile)) {
    problem = "--record and --replay name the same file '" + o.replayFile + "'; record to another file";
    return nullptr;
  }
  std::optional<RunRecording> recording =
      RunRecording::read(o.replayFile, problem, o.frames ? static_cast<uint64_t>(*o.frames) : UINT64_MAX);
  if (!recording) return nullptr;
  header = recording->header;
  if (o.sceneGiven && o.scene != header.scene) {
    problem = "--scene " + std::to_string(o.scene) + " contradicts " + o.replayFile + ", recorded on scene " +
              std::to_string(header.scene) + "; leave --scene out to replay it";
    return nullptr;
  }
  if (o.seedGiven && o.seed != header.seed) {
    problem = "--seed " + std::to_string(o.seed) + " contradicts " + o.replayFile + ", recorded with seed " +
              std::to_string(header.seed) + "; leave --seed out to replay it";
    return nullptr;
  }
  if (!header.fixedDt)
    std::fprintf(stderr,
                 "ember: note: %s was recorded without a fixed delta time; the replay runs at 1/60 s a frame "
                 "and may not repeat the run\n",
                 o.replayFile.c_str());
  o.scene = header.scene;
  o.seed = header.seed;
  o.fixedDt = true;
  const uint64_t recorded = recording->frames.size();
  o.frames = o.frames ? std::min(*o.frames, recorded) : recorded;
  return std::make_unique<ReplayInput>(std::move(recording->frames));
}

bool restoreStartSettings(SettingsStore& store, const RecordingHeader& header, const std::string& replayFile,
                          std::string& problem) {
  const std::map<std::string, std::string> now = contents(store);
  if (now == header.settings) return true;
  if (!now.empty()) {
    problem = store.filePath().string() + " holds other saved progress than the run in " + replayFile +
              " began with; replay into an empty --data-dir";
    return false;
  }
  for (const auto& [key, value] : header.settings) {
    if (!store.set(key, value)) {
      problem = "cannot write the recorded settings to " + store.filePath().string();
      return false;
    }
  }
  return true;
}

std::unique_ptr<RecordingInput> openRecording(const Options& o, const SettingsStore& store, std::string& problem) {
  if (o.recordFile.empty()) return nullptr;
  const RecordingHeader header{.seed = o.seed,
                               .scene = o.scene,
                               .fixedDt = o.fixedDt || o.headless,
                               .version = EMBER_VERSION,
                               .settings = contents(store)};
  auto recorder = std::make_unique<RecordingInput>(o.recordFile, header);
  if (!recorder->ok()) {
    problem = "cannot write the recording '" + o.recordFile + "'";
    return nullptr;
  }
  return recorder;
}

void attachRecordReplay(Engine& engine, ReplayInput* replay, RecordingInput* recorder) {
  if (replay) engine.setInputSource(replay);
  if (recorder) {
    recorder->wrap(engine.inputSource());
    engine.setInputSource(recorder);
  }
}

}  // namespace ember::app
