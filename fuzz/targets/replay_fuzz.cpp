// A recorded run, as --replay reads it before the run starts.
#include <string>
#include <string_view>

#include "engine/input/run_recording.h"
#include "fuzz/fuzz_assets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ember;
  std::string error;
  const auto recording =
      RunRecording::parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.jsonl", error);
  fuzz::requireClearRefusal(recording.has_value(), error);
  return 0;
}
