#pragma once
// The game's sounds, made in code at start-up: each clip has a small generator of its own in
// game_sounds.cpp with a fixed seed, so every run (and every test) hears the same samples.
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/sound.h"
#include "engine/audio/sound_bank.h"
#include "game/core/vocabulary.h"

namespace ember::game {

class GameSounds {
 public:
  /// "sizzle" and "fireCrackle" (loops), "music" (a loop for Audio::playMusic), and the
  /// one-shots "coalDrop", "matchStrike", "fanWhoosh", "coin", "happy", "sad", "tap", "stick",
  /// "boxSlide", "boardDrop", "grillDrop", "plateDrop", "unlock", "star".
  static const std::vector<std::string>& names();
  /// The clip of that name; an empty Sound when there is none.
  static Sound make(std::string_view name);
  /// Makes every clip and adds it to `bank` under its name.
  static void addTo(SoundBank& bank);

  /// The clip of a food landing on a slot of that surface.
  static std::string_view dropOnto(PlacementSurface surface);
  /// Starts the kitchen's tune, quietly, under everything else.
  static void startMusic();
};

}  // namespace ember::game
