#pragma once
// --record and --replay. A replay takes the seed and the scene from the recording's header:
// a --scene or --seed that says otherwise is refused rather than silently overridden, so a
// command line never claims a run it does not make. A replay always has a fixed delta time
// and ends after the last recorded frame (or earlier with --frames / --seconds).
// The recording keeps the settings store as the run began; a replay starts from the same
// values, written into an empty data directory, and refuses one that holds other progress
// (it would be overwritten, and the run would not repeat).
#include <memory>
#include <string>

#include "app/options.h"
#include "engine/input/recording_input.h"
#include "engine/input/replay_input.h"
#include "engine/store/settings_store.h"

namespace ember {
class Engine;
}

namespace ember::app {

/// With --replay: reads the recording, folds its header into `o`, copies it to `header` and
/// returns its frames as a source. Null when there is no replay, or, with `problem` set to
/// one line, when the file is refused or a flag contradicts it.
std::unique_ptr<ReplayInput> prepareReplay(Options& o, RecordingHeader& header, std::string& problem);

/// Gives `store` the settings the replayed run began with: nothing to do when it holds them
/// already, written when it is empty; false, with `problem` set, when it holds others.
bool restoreStartSettings(SettingsStore& store, const RecordingHeader& header, const std::string& replayFile,
                          std::string& problem);

/// With --record: opens the recording of the run `o` describes, starting from `store`. Null
/// when there is none, or, with `problem` set, when the file cannot be written.
std::unique_ptr<RecordingInput> openRecording(const Options& o, const SettingsStore& store, std::string& problem);

/// Makes the replay (if any) the engine's input source, then puts the recorder (if any) in
/// front of whatever source the engine has. Call once, just before the first frame.
void attachRecordReplay(Engine& engine, ReplayInput* replay, RecordingInput* recorder);

}  // namespace ember::app
