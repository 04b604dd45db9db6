// The real game on a data directory that stops taking writes mid-run (read-only, full, or a
// folder where the store's file should be): one error line, on stderr and in the --log file;
// the game plays on with the record in memory; once the directory is mended the next save
// writes the whole record, the same as a run that never failed.
// Read-only and full need a small tmpfs of the test's own, mounted in a private mount
// namespace; where that is not allowed those two cases are skipped with a line.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/e2e/ember_child.h"
#include "tests/e2e/process.h"
#include "tests/e2e/run_ledger.h"

namespace fs = std::filesystem;
using ember::test::EmberChild;
using ember::test::freshDir;
using ember::test::readFile;
using ember::test::readLines;
using ember::test::storedRecord;
using nlohmann::json;

namespace {

const std::vector<std::string> kRun = {"--headless", "--fixed-dt", "--seed", "1", "--data-dir", "data",
                                       "--log", "run.log", "--trace", "run.jsonl"};

/// Level 1's saves fail; those of the levels played after the mend work. A level takes the
/// bot a fraction of a second here, so a third level keeps a whole level after the mend even if
/// the game runs on a little while the test looks.
constexpr int kLevels = 3;

std::vector<std::string> runArgs(int levels) {
  std::vector<std::string> args = {"--autoplay", std::to_string(levels)};
  args.insert(args.end(), kRun.begin(), kRun.end());
  return args;
}

bool writeText(const char* path, const std::string& text) {
  std::ofstream out(path);
  out << text;
  return static_cast<bool>(out.flush());
}

/// Moves this test process into a mount namespace of its own (and, without root, a user
/// namespace in which it may mount), so its mounts are nobody else's and end with it.
/// Empty when that worked, else why not.
std::string enterPrivateMounts() {
  static const std::string result = [] {
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (::unshare(uid == 0 ? CLONE_NEWNS : CLONE_NEWUSER | CLONE_NEWNS) != 0)
      return std::string("unshare: ") + std::strerror(errno);
    if (uid != 0 && !(writeText("/proc/self/setgroups", "deny") &&
                      writeText("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") &&
                      writeText("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1")))
      return std::string("cannot map this user into the new user namespace");
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
      return std::string("making mounts private: ") + std::strerror(errno);
    return std::string();
  }();
  return result;
}

/// A 256 KiB tmpfs at `dir`; empty when mounted, else why not.
std::string mountSmallTmpfs(const fs::path& dir) {
  std::string problem = enterPrivateMounts();
  if (problem.empty() && ::mount("ember-test", dir.c_str(), "tmpfs", 0, "size=256k") != 0)
    problem = std::string("mount: ") + std::strerror(errno);
  return problem;
}

bool remount(const fs::path& dir, unsigned long flags) {
  return ::mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | flags, "size=256k") == 0;
}

/// Fills the file system of `dir` until nothing more fits.
void fill(const fs::path& dir) {
  const int fd = ::open((dir / "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  const std::string block(4096, 'x');
  while (::write(fd, block.data(), block.size()) > 0) {
  }
  EXPECT_EQ(errno, ENOSPC);
  ::close(fd);
}

/// Waits until `done` holds or the child has ended; false on a 30 s timeout.
template <class Done>
bool waitUntil(EmberChild& game, Done done) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!done()) {
    if (game.ended() || std::chrono::steady_clock::now() > giveUp) return done();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

/// Like waitUntil, but the game runs only in short steps and is stopped (SIGSTOP) whenever
/// `done` is looked at, and when it returns true: on a loaded machine a test that only looked
/// could be kept from looking while the bot played a whole level on.
template <class Done>
bool stopWhen(EmberChild& game, Done done) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  for (;;) {
    game.signal(SIGSTOP);
    if (done()) return true;
    if (game.ended() || std::chrono::steady_clock::now() > giveUp) return false;
    game.signal(SIGCONT);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

int countLines(const fs::path& file, const std::string& wanted) {
  int n = 0;
  for (const std::string& line : readLines(file)) n += line == wanted;
  return n;
}

int countSaveEvents(const fs::path& trace) {
  int n = 0;
  for (const std::string& line : readLines(trace)) n += line.find("\"event\":\"save\"") != std::string::npos;
  return n;
}

/// Whether the trace shows a level's end screen and, after it, the next level under way: the
/// saves of the money earned and of the next level have been tried by then.
bool aLevelWasEndedAndSaved(const fs::path& trace) {
  bool ended = false;
  for (const std::string& line : readLines(trace)) {
    if (line.find("\"event\":\"endScreen\"") != std::string::npos) ended = true;
    if (ended && line.find("\"event\":\"levelState\"") != std::string::npos) return true;
  }
  return false;
}

struct Fault {
  const char* name;
  bool ownTmpfs;
  void (*breakIt)(const fs::path& data);
  void (*mend)(const fs::path& data);
  const char* failure;  ///< how the error line names the cause
};

}  // namespace

TEST(StoreFaults, ASaveThatCannotBeWrittenIsToldOnceAndTheNextThatCanWritesTheWholeRecord) {
  const fs::path dir = freshDir("store-faults");
  // A data directory from an earlier run (its analytics file already holds a line, so that
  // this run's line fits in the full file system too), and the reference: two levels on it.
  const fs::path snapshot = dir / "earlier-run";
  fs::create_directories(snapshot);
  std::ofstream(snapshot / "settings.json")
      << R"({"udata":"{\"moneyAmount\":0,\"currentLevelIndex\":0,\"unlockedFridgeBoxes\":[\"meatBox\",\"salmonBox\",\"pepperBox\",\"eggPlantBox\"]}"})";
  std::ofstream(snapshot / "analytics.jsonl")
      << R"({"event":"progression","status":"start","name":"Game_Started","time":10.0,"frame":601})" << '\n';
  const fs::path ref = dir / "reference";
  fs::create_directories(ref);
  fs::copy(snapshot, ref / "data", fs::copy_options::recursive);
  EmberChild reference(runArgs(kLevels), ref);
  ASSERT_EQ(reference.wait(), 0) << readFile(ref / "err.txt");
  const json expected = storedRecord(ref / "data");
  const int referenceSaves = countSaveEvents(ref / "run.jsonl");
  ASSERT_GE(referenceSaves, 4);

  // The case without a mount comes first: a namespace that could only half be entered spoils
  // nothing but the cases that are skipped anyway.
  const Fault faults[] = {
      {"store path a folder", false,
       [](const fs::path& data) {
         fs::remove(data / "settings.json");
         fs::create_directories(data / "settings.json" / "in the way");
       },
       [](const fs::path& data) { fs::remove_all(data / "settings.json"); }, "Is a directory"},
      {"read-only", true, [](const fs::path& data) { ASSERT_TRUE(remount(data, MS_RDONLY)) << std::strerror(errno); },
       [](const fs::path& data) { ASSERT_TRUE(remount(data, 0)) << std::strerror(errno); }, "Read-only file system"},
      {"full", true, fill, [](const fs::path& data) { fs::remove(data / "filler"); }, "No space left on device"},
  };
  for (const Fault& f : faults) {
    SCOPED_TRACE(f.name);
    const fs::path work = dir / f.name;
    const fs::path data = work / "data";
    fs::create_directories(data);
    if (f.ownTmpfs) {
      const std::string problem = mountSmallTmpfs(data);
      if (!problem.empty()) {
        std::printf("store faults: %s skipped: no small tmpfs can be mounted here (%s)\n", f.name, problem.c_str());
        continue;
      }
    }
    for (const auto& entry : fs::directory_iterator(snapshot)) fs::copy(entry.path(), data / entry.path().filename());

    EmberChild game(runArgs(kLevels), work);
    ASSERT_TRUE(game.started());
    // Broken once this run's analytics line is written, before the first save.
    ASSERT_TRUE(waitUntil(game, [&] { return readLines(data / "analytics.jsonl").size() == 2; }));
    f.breakIt(data);
    const std::string told = "SettingsStore: could not save data/settings.json";
    ASSERT_TRUE(waitUntil(game, [&] { return readFile(work / "run.log").find(told) != std::string::npos; }))
        << readFile(work / "err.txt");
    // Other settings (the hints learned) may be what failed first: keep the fault until the
    // player's own record has failed to save too.
    // The game is held still while the fault is mended: on a loaded machine it could otherwise
    // play on to its last save before the mend and leave nothing to show that saving works again.
    ASSERT_TRUE(stopWhen(game, [&] { return aLevelWasEndedAndSaved(work / "run.jsonl"); })) << readFile(work / "err.txt");
    f.mend(data);
    game.signal(SIGCONT);
    ASSERT_EQ(game.wait(), 0) << readFile(work / "err.txt");

    const std::vector<std::string> errors = readLines(work / "err.txt");
    ASSERT_EQ(errors.size(), 1u) << readFile(work / "err.txt");
    EXPECT_EQ(errors[0].rfind(told, 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find(f.failure), std::string::npos) << errors[0];
    EXPECT_EQ(countLines(work / "run.log", errors[0]), 1) << "the error line is in the --log file too";
    const int reported = countLines(work / "run.log", "Player data saved.");
    EXPECT_EQ(reported, countSaveEvents(work / "run.jsonl"));
    EXPECT_LT(reported, referenceSaves) << "a save that failed was reported as saved";
    EXPECT_GT(reported, 0) << "no save worked after the mend";
    EXPECT_EQ(storedRecord(data), expected) << "the record of a run that never failed";
    if (f.ownTmpfs) ::umount(data.c_str());
  }
  fs::remove_all(dir);
}
