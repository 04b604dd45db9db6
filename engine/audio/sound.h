#pragma once
#include <vector>

namespace ember {

/// One clip of float PCM, mono, at Sound::kSampleRate; samples lie in [-1, 1].
/// A Sound is immutable once made; the bank and the voices that play it share it.
class Sound {
 public:
  static constexpr int kSampleRate = 44100;

  Sound() = default;
  explicit Sound(std::vector<float> samples) : samples_(std::move(samples)) {}

  const std::vector<float>& samples() const { return samples_; }
  int frames() const { return static_cast<int>(samples_.size()); }
  float seconds() const { return static_cast<float>(samples_.size()) / kSampleRate; }
  bool empty() const { return samples_.empty(); }

 private:
  std::vector<float> samples_;
};

}  // namespace ember
