#include "app/record_replay.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/input/run_recording.h"
#include "engine/loop/engine.h"

namespace ember::app {
namespace {

bool sameFile(const std::string& a, const std::string& b) {
  std::error_code ec;
  return std::filesystem::weakly_canonical(a, ec) == std::filesystem::weakly_canonical(b, ec);
}

}  // namespace

std::unique_ptr<ReplayInput> prepareReplay(Options& o, std::string& problem) {
  if (o.replayFile.empty()) return nullptr;
  if (!o.recordFile.empty() && sameFile(o.recordFile, o.replayFile)) {
    problem = "--record and --replay name the same file '" + o.replayFile + "'; record to another file";
    return nullptr;
  }
  std::optional<RunRecording> recording = RunRecording::read(o.replayFile, problem);
  if (!recording) return nullptr;
  const RecordingHeader& header = recording->header;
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

std::unique_ptr<RecordingInput> openRecording(const Options& o, std::string& problem) {
  if (o.recordFile.empty()) return nullptr;
  const RecordingHeader header{
      .seed = o.seed, .scene = o.scene, .fixedDt = o.fixedDt || o.headless, .version = EMBER_VERSION};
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
