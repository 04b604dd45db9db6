/*
 * Turns argv into a filled Options, or into an exit code when the run should not go on. Flags
 * write into one local Options, whose defaults stand for whatever the command line leaves out.
 * Value checks and clashes between flags throw during the parse, so they end in one handler that
 * prints a single line and sets code 2; help and version requests leave with their own code before
 * that. After a successful parse, two fields note whether the scene and seed were typed, which
 * prepareReplay needs to tell a typed value from a default.
 */
#include "app/options.h"

#include <cstdio>
#include <filesystem>

#include <CLI/CLI.hpp>

#include "app/bot/bot_skill.h"
#include "app/option_checks.h"

namespace ember::app {

namespace {

/// Pixels a side of the largest window or offscreen frame: past any screen made, and the
/// largest picture a GL driver is sure to draw into.
constexpr int kLargestSide = 16384;

/// The parser's complaint in our words where its own are unclear, on one line.
std::string oneLine(const CLI::ParseError& e) {
  std::string text = e.what();
  // "--log: 1 required TEXT missing" and "--scene: At Most 1 required but received 2".
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&e)) {
    const std::string option = text.substr(0, text.find(':'));
    // The option's name is what stands before the first colon, so the first message above becomes
    // "--log: needs a value". A mismatch without the word "missing" is taken as a repeated option.
    text = text.find("missing") != std::string::npos ? option + ": needs a value"
                                                     : option + ": given more than once; give it once";
  }
  // A message that spans several lines would break the promise of one line on stderr, so its line
  // breaks become spaces.
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ' ';
  return text;
}

}  // namespace

std::optional<Options> parseOptions(int argc, const char* const* argv, int& exitCode) {
  Options o;
  CLI::App cli{"Ember - a one-finger barbecue game", "ember"};
  cli.set_version_flag("--version", std::string("ember ") + EMBER_VERSION);
  cli.add_option("--scene", o.scene, "build index of the first scene (0 start-up, 1-3 game scenes)")
      ->check(wholeNumber(0, 3));
  cli.add_option("--data-dir", o.dataDir,
                 "folder of the player's data (settings, analytics); without it, headless, bot and replay runs "
                 "use a temporary folder, removed after");
  cli.add_option("--assets", o.assetsDir, "assets folder (default: the one next to the program)")
      ->check(CLI::ExistingDirectory);
  cli.add_flag("--headless", o.headless, "run without a window (offscreen GL when a screenshot is asked)");
  // The callback runs inside cli.parse, so its ValidationError reaches the ParseError handler
  // below like that of a built-in check. Width and height are stored only once both have passed,
  // never one alone.
  cli.add_option_function<std::string>(
         "--size",
         [&o](const std::string& size) {
           int w = 0, h = 0;
           char extra = 0;
           // The trailing %c catches leftovers: "540x960" converts two items and passes,
           // "540x960p" converts three and "540" only one, so both are refused.
           if (std::sscanf(size.c_str(), "%dx%d%c", &w, &h, &extra) != 2 || w <= 0 || h <= 0)
             throw CLI::ValidationError("--size", "'" + size + "' is not WIDTHxHEIGHT, e.g. 540x960");
           // No screen shows more, and a frame that large cannot be drawn, even offscreen.
           if (w > kLargestSide || h > kLargestSide)
             throw CLI::ValidationError("--size", "'" + size + "' is larger than any screen (at most " +
                                                      std::to_string(kLargestSide) + " pixels a side)");
           o.width = w;
           o.height = h;
         },
         "window size WxH (default 540x960)")
      ->type_name("WxH");
  cli.add_flag("--fullscreen", o.fullscreen, "fill the screen");
  cli.add_option("--screenshot", o.screenshot, "write the last frame to OUT.png at the end of the run")
      ->type_name("OUT.png");
  cli.add_option("--screenshot-every", o.screenshotEvery,
                 "write a PNG into DIR each time the level state changes, once its camera has settled")
      ->type_name("DIR");
  // The type is spelled out because a plain 1 would make the check an int one and refuse counts
  // above 2147483647 that the 64-bit field can hold.
  cli.add_option("--frames", o.frames, "stop after N frames")->check(wholeNumber<uint64_t>(1));
  cli.add_option("--seconds", o.seconds, "stop after S seconds of game time")->check(positiveSeconds());
  cli.add_flag("--fixed-dt", o.fixedDt, "every frame lasts exactly 1/60 s of game time");
  cli.add_option("--seed", o.seed, "seed of the random source")->check(wholeNumber<uint64_t>(0));
  cli.add_option("--log", o.logFile, "write the debug log to FILE, or - for stderr");
  cli.add_option("--trace", o.traceFile, "write trace events as JSON lines to FILE");
  CLI::Option* autoplay =
      cli.add_option("--autoplay", o.autoplay, "a bot plays LEVELS levels through the input, then the run ends")
          ->check(wholeNumber(1));
  // The accepted names and the help text both come from botSkillNames, so a skill added to that
  // table is allowed and listed without a change here.
  std::vector<std::string> skills;
  for (const EnumName<BotSkill>& skill : botSkillNames) skills.emplace_back(skill.name);
  cli.add_option("--bot-skill", o.botSkill, "how the bot plays: " + choiceOf(botSkillNames, ""))
      ->check(CLI::IsMember(skills));
  CLI::Option* headless = cli.get_option("--headless");
  cli.add_flag("--bot-mouse", o.botMouse,
               "the bot moves and clicks the X server's mouse pointer (XTest), in a window")
      ->needs(autoplay)
      ->excludes(headless);
  cli.add_flag("--check-scenes", o.checkScenes, "check every scene and prefab, then exit");
  cli.add_flag("--mute", o.mute, "no sound for this run");
  cli.add_option("--record", o.recordFile, "write the seed, the scene and every frame's input to FILE");
  cli.add_option("--replay", o.replayFile,
                 "play the input recorded in FILE with its seed and scene and a fixed delta time, "
                 "then stop")
      ->excludes(autoplay);
  // Excluding --replay by name works only because that option is registered above; the lookup
  // fails for a name the parser does not know yet.
  cli.add_option("--monkey", o.monkey,
                 "random presses, drags, swipes and control presses mixed with the bot's play for SECONDS of "
                 "game time, with the game checked after every frame; prints its figures")
      ->type_name("SECONDS")
      ->check(CLI::PositiveNumber)
      ->excludes(autoplay)
      ->excludes("--replay");
  try {
    // Help and version requests arrive as exceptions derived from ParseError, so their handlers
    // must come before the general one, which would report them as errors with code 2.
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    exitCode = cli.exit(e);
    return std::nullopt;
  } catch (const CLI::CallForVersion& e) {
    exitCode = cli.exit(e);
    return std::nullopt;
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "ember: %s (see --help)\n", oneLine(e).c_str());
    exitCode = 2;
    return std::nullopt;
  }
  // The value cannot show whether the flag was typed, since an explicit "--scene 0" equals the
  // default; only the parser's count can.
  o.sceneGiven = cli.count("--scene") > 0;
  o.seedGiven = cli.count("--seed") > 0;
  exitCode = 0;
  return o;
}

}  // namespace ember::app
