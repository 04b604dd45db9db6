#pragma once
// An InputSource that passes on the frames of another source and writes each one, as the
// engine gets it, to a recording file (see run_recording.h). The header is written when the
// file is opened; every frame line is flushed as soon as it is written, so a run that is
// killed keeps every frame it played but perhaps the last.
#include <cstdio>
#include <string>

#include "engine/input/run_recording.h"

namespace ember {

class RecordingInput final : public InputSource {
 public:
  /// Opens (truncates) `path` and writes the header line; ok() tells whether that worked.
  RecordingInput(const std::string& path, const RecordingHeader& header);
  ~RecordingInput() override;
  RecordingInput(const RecordingInput&) = delete;
  RecordingInput& operator=(const RecordingInput&) = delete;

  bool ok() const { return file_ != nullptr; }
  /// The source whose frames are recorded; not owned, must outlive its use here. Null: the
  /// idle frame an engine without a source keeps.
  void wrap(InputSource* source) { source_ = source; }

  InputFrame next(uint64_t frame) override;

 private:
  bool writeLine(const std::string& line);

  std::string path_;
  std::FILE* file_ = nullptr;
  InputSource* source_ = nullptr;
  bool failed_ = false;
};

}  // namespace ember
