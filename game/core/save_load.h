#pragma once
// Keeps the player's record in the settings store (SettingsStore::current()) as compact JSON
// text under "udata", keys in field order. Holds no state of its own.
// A stored text that cannot be read back as a record is never dropped: it moves to
// "udata.bad", one error line says why, and the game goes on with a new record.
#include <string>

#include "game/core/player_data.h"

namespace ember::game {

class SaveLoad {
 public:
  /// Writes the record under "udata", then the debug line "Player data saved." and a
  /// "save" trace line.
  static void SavePlayer(const PlayerData& data);
  /// The stored record; on the first run (or after a bad text) a new record, which is stored
  /// without the debug line of SavePlayer.
  static PlayerData LoadPlayer();
  /// The text SavePlayer stores for `data`.
  static std::string convertJson(const PlayerData& data);

  static constexpr const char* key = "udata";
  /// Where a stored text that could not be read is kept for a person to look at.
  static constexpr const char* badKey = "udata.bad";
};

}  // namespace ember::game
