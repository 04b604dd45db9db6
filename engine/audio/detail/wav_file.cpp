#include "engine/audio/detail/wav_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>

#include "engine/core/log.h"

namespace ember {

namespace {

void put(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

}  // namespace

bool writeWav(const std::filesystem::path& file, const Sound& sound) {
  const uint32_t dataBytes = static_cast<uint32_t>(sound.samples().size() * 2);
  std::string bytes;
  bytes.reserve(44 + dataBytes);
  bytes += "RIFF";
  put(bytes, 36 + dataBytes, 4);
  bytes += "WAVEfmt ";
  put(bytes, 16, 4);                        // fmt chunk size
  put(bytes, 1, 2);                         // PCM
  put(bytes, 1, 2);                         // mono
  put(bytes, Sound::kSampleRate, 4);
  put(bytes, Sound::kSampleRate * 2, 4);    // bytes per second
  put(bytes, 2, 2);                         // bytes per frame
  put(bytes, 16, 2);                        // bits per sample
  bytes += "data";
  put(bytes, dataBytes, 4);
  for (float s : sound.samples()) {
    const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
    put(bytes, static_cast<uint32_t>(static_cast<int16_t>(v)) & 0xffffu, 2);
  }
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) {
    Log::error("writeWav: cannot write " + file.string() + "; check that its folder exists and is writable");
    return false;
  }
  return true;
}

}  // namespace ember
