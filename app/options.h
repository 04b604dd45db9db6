#pragma once
// The command line of the `ember` executable.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/bot/bot_skill.h"

namespace ember::app {

struct Options {
  int scene = 0;
  /// empty: the per-user folder SDL picks for "Ember", or for headless, bot and replay runs
  /// a temporary one (ScratchDataDir)
  std::string dataDir;
  std::string assetsDir;
  bool headless = false;
  int width = 540;   ///< window size (--size WxH), window coordinates
  int height = 960;
  bool fullscreen = false;
  std::string screenshot;  ///< PNG written at the end of the run; empty: none
  std::string screenshotEvery;  ///< folder of one PNG per level-state change; empty: none
  std::optional<uint64_t> frames;
  std::optional<double> seconds;
  bool fixedDt = false;
  uint64_t seed = 0;
  std::string logFile;    ///< "-" for stderr; empty: no debug log
  std::string traceFile;  ///< empty: no trace
  bool checkScenes = false;
  bool mute = false;
  std::string recordFile;  ///< empty: no recording
  std::string replayFile;  ///< empty: no replay
  bool sceneGiven = false;  ///< --scene was on the command line
  bool seedGiven = false;   ///< --seed was on the command line
  int autoplay = 0;  ///< levels the bot plays before the run ends; 0: no bot
  std::string botSkill{nameIn(botSkillNames, BotSkill::perfect)};
  bool botMouse = false;  ///< the bot plays through the X server's mouse instead of the input
  std::optional<double> monkey;  ///< seconds of game time of a monkey soak; none: no soak
};

/// Parses argv. On --help / --version prints and sets `exitCode` 0; on a bad flag prints
/// one line to stderr and sets `exitCode` 2. Returns the options when the run should go on.
std::optional<Options> parseOptions(int argc, const char* const* argv, int& exitCode);

}  // namespace ember::app
