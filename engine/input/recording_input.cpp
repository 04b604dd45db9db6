/*
 * Each frame is fetched from the wrapped source first and returned whatever happens to the file,
 * so a failed open or write costs the recording but not the run.
 */
#include "engine/input/recording_input.h"

#include "engine/core/log.h"
#include "engine/input/input_json.h"

namespace ember {

RecordingInput::RecordingInput(const std::string& path, const RecordingHeader& header)
    : path_(path), file_(std::fopen(path.c_str(), "w")) {
  if (file_ && !writeLine(RunRecording::headerJson(header))) {
    std::fclose(file_);
    file_ = nullptr;
  }
}

RecordingInput::~RecordingInput() {
  if (file_) std::fclose(file_);
}

bool RecordingInput::writeLine(const std::string& line) {
  const std::string text = line + '\n';
  return std::fwrite(text.data(), 1, text.size(), file_) == text.size() && std::fflush(file_) == 0;
}

InputFrame RecordingInput::next(uint64_t frame) {
  InputFrame f = source_ ? source_->next(frame) : InputFrame{};
  // After one failed write no further line is tried, since a later success would leave a gap and
  // replay numbers frames by their line. A failure at frame 10 is logged as stopping at frame 9.
  if (file_ && !failed_ && !writeLine(InputJson::toJson(f))) {
    failed_ = true;
    Log::error("RecordingInput: cannot write to " + path_ + "; the recording stops at frame " +
               std::to_string(frame - 1) + ", free some space or record elsewhere");
  }
  return f;
}

}  // namespace ember
