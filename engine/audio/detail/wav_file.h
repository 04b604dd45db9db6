#pragma once
#include <filesystem>

#include "engine/audio/sound.h"

namespace ember {

/// Writes `sound` as a 16-bit PCM mono WAV file at Sound::kSampleRate, for listening to a
/// clip made in code. On failure logs one error line naming the file and returns false.
bool writeWav(const std::filesystem::path& file, const Sound& sound);

}  // namespace ember
