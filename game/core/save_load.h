#pragma once
// Keeps the player's record in the settings store (SettingsStore::current()) as compact JSON
// text under "udata", keys in field order. Holds no state of its own.
// A stored text that cannot be read back as a record is never dropped: it moves to "udata.bad" ("udata.bad-2" and on when that is
// taken), one error line says why, and the game goes on with a new record.
#include <optional>
#include <string>
#include <string_view>

#include "game/core/player_data.h"

namespace ember::game {

class SaveLoad {
 public:
  /// Writes the record under "udata"; once it is on disk, the debug line "Player data saved."
  /// and a "save" trace line. A save that fails writes neither: the store logs the failure,
  /// the caller's record stays as it is in memory, and the next save writes it whole.
  static void SavePlayer(const PlayerData& data);
  /// The stored record; on the first run (or after a bad text) a new record, which is stored
  /// without the debug line of SavePlayer.
  static PlayerData LoadPlayer();
  /// The text SavePlayer stores for `data`.
  static std::string convertJson(const PlayerData& data);
  /// Fills `data` from a stored text; returns what is wrong with the text, or nothing when it
  /// reads. Absent keys keep their defaults and unknown keys are ignored, so older and newer
  /// texts read. Never throws: any bytes may be given.
  static std::optional<std::string> readRecord(std::string_view text, PlayerData& data);

  static constexpr const char* key = "udata";
  /// Where a stored text that could not be read is kept for a person to look at.
  static constexpr const char* badKey = "udata.bad";
};

}  // namespace ember::game
