#pragma once
// What the game asked to hear: a null-output audio module on an engine, a silent stand-in for
// every game sound, and each request kept with the game time it was made at.
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/time.h"
#include "engine/loop/engine.h"
#include "game/audio/game_sounds.h"

namespace ember::game::testing {

class HeardSounds {
 public:
  struct Request {
    std::string name;
    AudioCommand::Kind kind;
    float gain;
    float pitch;
    double time;
  };

  explicit HeardSounds(Engine& engine) : audio(engine.addModule(std::make_unique<AudioModule>(AudioOutput::Null))) {
    for (const std::string& name : GameSounds::names()) audio.bank().add(name, Sound(std::vector<float>(64, 0.0f)));
    audio.setRequestListener([this](std::string_view name, const AudioCommand& c) {
      requests.push_back({std::string(name), c.kind, c.gain, c.pitch, Time::timeExact()});
    });
  }
  /// The engine may outlive this (its objects still ask for sounds as they go).
  ~HeardSounds() { audio.setRequestListener(nullptr); }
  HeardSounds(const HeardSounds&) = delete;
  HeardSounds& operator=(const HeardSounds&) = delete;

  /// One-shots and loops of `name` asked for so far.
  int count(std::string_view name) const {
    return static_cast<int>(std::count_if(requests.begin(), requests.end(), [name](const Request& r) {
      return r.name == name && r.kind != AudioCommand::Kind::StopLoop;
    }));
  }
  int stops() const {
    return static_cast<int>(std::count_if(requests.begin(), requests.end(),
                                          [](const Request& r) { return r.kind == AudioCommand::Kind::StopLoop; }));
  }
  /// The names of the clips asked for, in order.
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const Request& r : requests)
      if (!r.name.empty()) out.push_back(r.name);
    return out;
  }
  std::vector<Request> of(std::string_view name) const {
    std::vector<Request> out;
    std::copy_if(requests.begin(), requests.end(), std::back_inserter(out), [name](const Request& r) { return r.name == name; });
    return out;
  }
  void clear() { requests.clear(); }

  AudioModule& audio;
  std::vector<Request> requests;
};

}  // namespace ember::game::testing
