/*
 * Runs the ember executable with its record and replay flags and judges it by exit code, stderr
 * and the files it leaves. Inputs are JSON lines text built by hand, one header and then one line
 * per frame, written into a folder made for the test and named by relative path on the command
 * line. Where a test compares two runs, each run writes under its own tag or data folder, so the
 * second cannot overwrite what the first left.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "tests/e2e/process.h"

using ember::test::freshDir;
using ember::test::readFile;
using ember::test::runEmber;

namespace {

// The tests below repeat these values: the re-recorded header must carry seed 1234 and scene 0
// again, and the refusal messages for contradicting flags quote both. Change them here and there
// together.
const char* kHeader = R"({"ember-record":1,"seed":1234,"scene":0,"fixedDt":true,"version":"hand","settings":{}})";

// Returns the line without its line end, which the caller adds; the broken recordings rely on that
// to cut a line where they want. `touches` is pasted in as raw JSON, so it must already be a valid
// array.
std::string frameLine(bool down, bool held, bool up, int x, int y, const std::string& touches = "[]") {
  const auto b = [](bool v) { return v ? "true" : "false"; };
  return std::string("{\"down\":") + b(down) + ",\"held\":" + b(held) + ",\"up\":" + b(up) + ",\"pos\":[" +
         std::to_string(x) + "," + std::to_string(y) + "],\"touches\":" + touches +
         ",\"keys\":[],\"screen\":[1080,1920]}";
}

/// A hand-written input of `frames` frames: idle, with a tap by touch every 90 frames and a
/// drag across the screen in the middle.
std::string handWrittenInput(int frames) {
  // The text always ends in a line end, since a recording whose last line lacks one is refused as
  // cut off.
  std::string text = std::string(kHeader) + "\n";
  // Counting starts at 1, so frame f stands on file line f + 1, below the header.
  for (int f = 1; f <= frames; ++f) {
    // x runs from 200 to 797 and y from 400 to 1099, so the pointer stays inside the 1080 by 1920
    // screen frameLine states. At frame 330, for example, x = 200 + 3 * 130 = 590 and y = 730.
    const int x = 200 + 3 * (f % 200), y = 400 + f % 700;
    const std::string at = "[" + std::to_string(x) + "," + std::to_string(y) + "]";
    // One finger at the same position as the pointer, so the touch and the pointer fields of a
    // frame agree.
    const auto touch = [&](const char* phase) {
      return std::string("[{\"id\":0,\"pos\":") + at + ",\"delta\":[0,0],\"phase\":\"" + phase + "\"}]";
    };
    // Taps press on frames 10, 100, 190 and so on and release one frame later. Frames 300 to 330
    // give remainders 30 to 60, so no tap cuts into the drag tested for below; moving either range
    // can break that.
    if (f % 90 == 10) text += frameLine(true, true, false, x, y, touch("began"));
    else if (f % 90 == 11) text += frameLine(false, false, true, x, y, touch("ended"));
    else if (f >= 300 && f < 330) text += frameLine(f == 300, true, false, x, y);
    else if (f == 330) text += frameLine(false, false, true, x, y);
    else text += frameLine(false, false, false, x, y);
    text += "\n";
  }
  return text;
}

// What one run left behind. A missing file reads as an empty string, so settingsExist is kept
// apart to tell a missing settings file from an empty one.
struct RunOutput {
  std::string log, trace, settings, analytics;
  bool settingsExist = false;
};

// Reads back the paths that outputFlags gives for the same tag; the two must change together.
RunOutput outputsOf(const std::filesystem::path& dir, const std::string& tag) {
  RunOutput out;
  out.log = readFile(dir / (tag + ".log"));
  out.trace = readFile(dir / (tag + ".trace"));
  out.settingsExist = std::filesystem::exists(dir / (tag + "-data") / "settings.json");
  out.settings = readFile(dir / (tag + "-data") / "settings.json");
  out.analytics = readFile(dir / (tag + "-data") / "analytics.jsonl");
  return out;
}

// The paths are relative because runEmber changes into the work folder before it starts the
// program.
std::string outputFlags(const std::string& tag) {
  return "--data-dir " + tag + "-data --log " + tag + ".log --trace " + tag + ".trace";
}

// A line end at the end of the text adds no empty line, and a last piece without one still counts.
// So the line counts below are header plus frames, but do not show that a file ends properly.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace

TEST(Replay, RecordedRunReplaysToTheSameLogTraceAndRecord) {
  const auto dir = freshDir("replay-startup");
  const int frames = 660;  // past the analytics event 10 s after start-up
  // The temporary stream closes at the end of the statement, so the whole input is on disk before
  // the child process reads it.
  std::ofstream(dir / "hand.jsonl", std::ios::binary) << handWrittenInput(frames);

  // The first run is itself a replay of the hand-written input, recorded again, so the test knows
  // every frame the recording must hold.
  const auto recorded = runEmber("--headless --replay hand.jsonl --record rec.jsonl " + outputFlags("a"), dir);
  ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
  // The recording holds the seed, the scene and every frame exactly as the engine saw them.
  const auto recording = linesOf(readFile(dir / "rec.jsonl"));
  const auto hand = linesOf(readFile(dir / "hand.jsonl"));
  // Stops the test here on a mismatch, because the loop below indexes both lists by the size of
  // one.
  ASSERT_EQ(recording.size(), hand.size());
  // The header is compared as text: all of it equals the hand-written one except the version,
  // which the recording program fills in with its own.
  EXPECT_EQ(recording[0], std::string(R"({"ember-record":1,"seed":1234,"scene":0,"fixedDt":true,"version":")") +
                              EMBER_VERSION + R"(","settings":{}})");
  // Frames are compared as parsed JSON, so spacing and key order do not matter. Index 0 is the
  // header, already checked.
  for (size_t i = 1; i < hand.size(); ++i)
    ASSERT_EQ(nlohmann::json::parse(recording[i]), nlohmann::json::parse(hand[i])) << "line " << i + 1;

  const auto replayed = runEmber("--headless --replay rec.jsonl " + outputFlags("b"), dir);
  ASSERT_EQ(replayed.exitCode, 0) << replayed.err;
  const RunOutput a = outputsOf(dir, "a"), b = outputsOf(dir, "b");
  // These three checks keep the comparisons below from passing on nothing: two missing files would
  // both read as empty and be equal.
  EXPECT_FALSE(a.log.empty());
  EXPECT_NE(a.trace.find("\"sceneLoad\""), std::string::npos);
  EXPECT_NE(a.analytics.find("\"Game_Started\""), std::string::npos);
  EXPECT_EQ(a.log, b.log);
  EXPECT_EQ(a.trace, b.trace);
  EXPECT_EQ(a.analytics, b.analytics);
  EXPECT_EQ(a.settingsExist, b.settingsExist);
  EXPECT_EQ(a.settings, b.settings);
}

TEST(Replay, StartsFromTheSavedProgressTheRecordedRunBeganWith) {
  const auto dir = freshDir("replay-progress");
  // The value of udata is a string that itself contains JSON, hence the escaped quotes; the
  // comparison with the header needs that inner text unchanged, character for character.
  const std::string progress = R"({"sound.muted":"1","udata":"{\"moneyAmount\":700,\"currentLevelIndex\":4,\"unlockedFridgeBoxes\":[]}"})";
  std::filesystem::create_directories(dir / "a-data");
  std::ofstream(dir / "a-data" / "settings.json", std::ios::binary) << progress;
  const auto recorded = runEmber("--headless --frames 30 --seed 5 --data-dir a-data --record rec.jsonl", dir);
  ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
  // The header must hold the progress as it was before the first frame, which is why it is
  // compared with the text written above and not with the settings file after the run.
  const auto header = nlohmann::json::parse(linesOf(readFile(dir / "rec.jsonl"))[0]);
  EXPECT_EQ(header["settings"], nlohmann::json::parse(progress));

  // Into an empty folder: the replay starts from the recorded progress.
  const auto replayed = runEmber("--headless --replay rec.jsonl --data-dir b-data", dir);
  ASSERT_EQ(replayed.exitCode, 0) << replayed.err;
  // Both files are read after their runs, so this covers the starting progress together with
  // whatever the 30 frames changed in it.
  EXPECT_EQ(nlohmann::json::parse(readFile(dir / "b-data" / "settings.json")),
            nlohmann::json::parse(readFile(dir / "a-data" / "settings.json")));

  // Into a folder with other progress: refused, and that progress is left alone.
  const std::string other = R"({"udata":"{\"moneyAmount\":5,\"currentLevelIndex\":0,\"unlockedFridgeBoxes\":[]}"})";
  std::filesystem::create_directories(dir / "c-data");
  std::ofstream(dir / "c-data" / "settings.json", std::ios::binary) << other;
  const auto refused = runEmber("--headless --replay rec.jsonl --data-dir c-data --trace c.trace", dir);
  EXPECT_EQ(refused.exitCode, 2);
  ASSERT_EQ(refused.errLines().size(), 1u) << refused.err;
  EXPECT_NE(refused.err.find("c-data/settings.json holds other saved progress than the run in rec.jsonl began with"),
            std::string::npos)
      << refused.err;
  EXPECT_EQ(readFile(dir / "c-data" / "settings.json"), other);
  // An absent trace and an empty one both read as "", and either passes.
  EXPECT_EQ(readFile(dir / "c.trace"), "") << "not a single frame may run";
}

TEST(Replay, StopsAfterTheLastRecordedFrame) {
  const auto dir = freshDir("replay-stop");
  std::ofstream(dir / "hand.jsonl", std::ios::binary) << handWrittenInput(25);
  const auto r = runEmber("--headless --replay hand.jsonl --record rec.jsonl --data-dir data", dir);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(linesOf(readFile(dir / "rec.jsonl")).size(), 26u);  // header + 25 frames, not one more
  // Each replay starts from the recorded progress, so each gets a data folder of its own.
  const auto shorter =
      runEmber("--headless --replay hand.jsonl --frames 10 --record short.jsonl --data-dir short-data", dir);
  ASSERT_EQ(shorter.exitCode, 0) << shorter.err;
  // The header and 10 frames: --frames ends the replay before the 25 recorded frames are used up.
  EXPECT_EQ(linesOf(readFile(dir / "short.jsonl")).size(), 11u);
}

TEST(Replay, BrokenRecordingsAreRefusedBeforeTheRunWithTheLineNamed) {
  const auto dir = freshDir("replay-broken");
  const std::string header = std::string(kHeader) + "\n";
  const std::string idle = frameLine(false, false, false, 10, 10) + "\n";
  const struct {
    const char* name;
    std::string text;
    std::string message;  // what the one stderr line says after "ember: "
  } cases[] = {
      {"malformed.jsonl", header + idle + "{\"down\":false,\n" + idle,
       "malformed.jsonl:3: not valid JSON"},
      {"truncated.jsonl", header + idle + idle + idle.substr(0, idle.size() / 2),
       "truncated.jsonl:4: cut off: the last line has no line end (was the recording stopped while writing?)"},
      {"no-line-end.jsonl", header + idle + idle.substr(0, idle.size() - 1),
       "no-line-end.jsonl:3: cut off: the last line has no line end (was the recording stopped while writing?)"},
      {"version.jsonl", R"({"ember-record":2,"seed":1,"scene":0,"fixedDt":true,"version":"9"})" "\n" + idle,
       "version.jsonl:1: recording format 2, this ember reads format 1 only"},
      {"no-header.jsonl", idle + idle,
       "no-header.jsonl:1: not an Ember recording: the first line must be the header {\"ember-record\": 1, "
       "\"seed\": ..., \"scene\": ..., ...}"},
      {"empty.jsonl", "", "empty.jsonl:1: empty file; a recording starts with its header line"},
      {"header-only.jsonl", header, "header-only.jsonl:2: no frames after the header"},
      {"unknown-key.jsonl",
       header + idle + idle + R"({"down":false,"held":false,"up":false,"pos":[0,0],"touches":[],"keys":[],)"
                                  R"("screen":[1080,1920],"tilt":3})" "\n",
       "unknown-key.jsonl:4: unknown key \"tilt\""},
      {"bad-touch.jsonl", header + frameLine(true, true, false, 1, 1, R"([{"id":0,"pos":[1,1],"phase":"began"}])") + "\n",
       "bad-touch.jsonl:2: touches[0]: key \"delta\": missing"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(dir / c.name, std::ios::binary) << c.text;
    // Removes a trace an earlier case may have left, so that the check below speaks of this run
    // alone.
    std::filesystem::remove(dir / "run.trace");
    const auto r = runEmber(std::string("--headless --replay ") + c.name + " --trace run.trace --data-dir data", dir);
    EXPECT_EQ(r.exitCode, 2);
    // Guards the index on the next line and holds the program to a single line of complaint.
    ASSERT_EQ(r.errLines().size(), 1u) << r.err;
    EXPECT_EQ(r.errLines()[0], "ember: " + c.message);
    EXPECT_FALSE(std::filesystem::exists(dir / "run.trace")) << "not a single frame may run";
  }
  const auto missing = runEmber("--headless --replay nowhere.jsonl", dir);
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_EQ(missing.err, "ember: nowhere.jsonl: cannot read\n");
}

TEST(Replay, FlagsThatContradictTheHeaderAreRefusedAndAVaryingDeltaTimeIsNoted) {
  const auto dir = freshDir("replay-flags");
  std::ofstream(dir / "hand.jsonl", std::ios::binary) << handWrittenInput(5);
  // A null message leaves stderr unchecked. The last case repeats the header's own scene and seed,
  // which is no contradiction and must run.
  const struct {
    const char* flags;
    int exitCode;
    const char* message;
  } cases[] = {
      {"--scene 1", 2, "ember: --scene 1 contradicts hand.jsonl, recorded on scene 0; leave --scene out to replay it"},
      {"--seed 7", 2, "ember: --seed 7 contradicts hand.jsonl, recorded with seed 1234; leave --seed out to replay it"},
      {"--record hand.jsonl", 2, "ember: --record and --replay name the same file 'hand.jsonl'; record to another file"},
      {"--scene 0 --seed 1234", 0, nullptr},
  };
  int run = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flags);
    // A new folder per case, data0 to data3, so no replay meets progress saved by another.
    const std::string data = "data" + std::to_string(run++);
    const auto r = runEmber("--headless --replay hand.jsonl --data-dir " + data + " " + c.flags, dir);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
    if (c.message) {
      EXPECT_EQ(r.err, std::string(c.message) + "\n");
    }
  }
  std::string varying = handWrittenInput(5);
  // The 14 is the length of the text searched for, so exactly that setting is swapped and the
  // frames stay as they were. If the header's spelling changes, find returns npos and replace
  // throws.
  varying.replace(varying.find("\"fixedDt\":true"), 14, "\"fixedDt\":false");
  std::ofstream(dir / "varying.jsonl", std::ios::binary) << varying;
  const auto r = runEmber("--headless --replay varying.jsonl --data-dir varying-data", dir);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_NE(r.err.find("ember: note: varying.jsonl was recorded without a fixed delta time"), std::string::npos)
      << r.err;
  // The file named twice is left as it was.
  EXPECT_EQ(readFile(dir / "hand.jsonl"), handWrittenInput(5));
}

TEST(Record, UnwritableRecordingIsABadArgument) {
  const auto dir = freshDir("record-bad");
  const auto r = runEmber("--headless --frames 3 --record /nonexistent/dir/rec.jsonl", dir);
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.err, "ember: cannot write the recording '/nonexistent/dir/rec.jsonl'\n");
}

namespace ember::test {
namespace {

// A replay is read as a stream from a regular file: a device or a pipe is refused at once, and
// a long recording cut short by --frames is read only as far as those frames.
TEST(ReplayStream, DevicesAndPipesAreRefusedAndFramesBoundTheRead) {
  const auto dir = freshDir("replay-stream");
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0644), 0);
  // Neither would ever give a reader an end: /dev/zero goes on without limit, and opening a pipe
  // for reading normally waits for a writer, which this test does not start.
  for (const char* file : {"/dev/zero", "pipe"}) {
    const auto r = runEmber(std::string("--headless --replay ") + file, dir);
    EXPECT_EQ(r.exitCode, 2) << file;
    EXPECT_EQ(r.err, std::string("ember: ") + file + ": not a regular file; a recording is a file of JSON lines\n");
  }
  // 600 good frames, then a line that is not a frame: only a read past the 600th finds it.
  ASSERT_EQ(runEmber("--headless --frames 600 --record rec.jsonl", dir).exitCode, 0);
  std::ofstream(dir / "rec.jsonl", std::ios::app) << "not a frame\n";
  // Passes only if the bad line is not reached; the run after it, without --frames, shows that the
  // line is indeed refused.
  EXPECT_EQ(runEmber("--headless --replay rec.jsonl --frames 600", dir).exitCode, 0);
  const auto whole = runEmber("--headless --replay rec.jsonl", dir);
  EXPECT_EQ(whole.exitCode, 2);
  EXPECT_NE(whole.err.find("rec.jsonl:602:"), std::string::npos) << whole.err;
}

}  // namespace
}  // namespace ember::test
