#include <gtest/gtest.h>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <random>

#include "engine/core/log.h"
#include "engine/store/settings_store.h"
#include "temp_dir.h"

using namespace ember;
using ember::test::filesStartingWith;
using ember::test::TempDir;
namespace fs = std::filesystem;

namespace {

// Padding makes each save long enough that many kills land inside one.
constexpr size_t kPadding = 16384;

std::string counterText(int64_t n) { return std::to_string(n) + ":" + std::string(kPadding, 'x'); }

/// The counter of a well-formed value, else -1.
int64_t parseCounter(const std::string& text) {
  const size_t colon = text.find(':');
  if (colon == std::string::npos || colon == 0 || text.size() - colon - 1 != kPadding) return -1;
  if (text.find_first_not_of("0123456789") != colon) return -1;
  if (text.find_first_not_of('x', colon + 1) != std::string::npos) return -1;
  return std::stoll(text.substr(0, colon));
}

/// The child: counts on from the stored counter, saving each value and then reporting it on
/// `reportFd`, until it is killed.
[[noreturn]] void runWriter(const fs::path& dir, int reportFd) {
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  auto store = SettingsStore::open(dir);
  const auto stored = store.get("counter");
  int64_t n = stored ? parseCounter(*stored) : 0;
  if (n < 0) _exit(3);
  for (int i = 0; i < 1000000; ++i) {
    ++n;
    if (!store.set("counter", counterText(n))) _exit(4);
    if (write(reportFd, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) _exit(5);
  }
  _exit(0);
}

/// The last counter the child reported as saved, or `fallback` when it reported none.
int64_t lastReported(int readFd, int64_t fallback) {
  int64_t last = fallback;
  int64_t n = 0;
  while (read(readFd, &n, sizeof n) == static_cast<ssize_t>(sizeof n)) last = n;
  return last;
}

}  // namespace

TEST(SettingsStoreCrash, AKilledWriterLeavesTheLastSavedValueOrTheOneInFlight) {
  TempDir dir;
  std::mt19937 rng(20261223);
  std::uniform_int_distribution<int> delayMicros(0, 20000);
  int64_t onDisk = 0;  // 0: no counter stored yet
  for (int round = 0; round < 50; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      runWriter(dir.path(), fds[1]);
    }
    close(fds[1]);
    usleep(static_cast<useconds_t>(delayMicros(rng)));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "writer exited with " << status;
    const int64_t saved = lastReported(fds[0], onDisk);
    close(fds[0]);

    ScopedCapture errors(LogChannel::Error);
    auto store = SettingsStore::open(dir.path());
    EXPECT_TRUE(errors.lines().empty()) << errors.lines()[0];
    EXPECT_TRUE(filesStartingWith(dir.path(), "settings.json.corrupt-").empty());
    const auto value = store.get("counter");
    const int64_t now = value ? parseCounter(*value) : 0;
    ASSERT_TRUE(now == saved || now == saved + 1) << "stored " << now << ", last saved " << saved;
    for (const auto& name : filesStartingWith(dir.path(), ""))
      EXPECT_TRUE(name == "settings.json" || name == "settings.json.tmp") << name;
    onDisk = now;
  }
  EXPECT_GT(onDisk, 0) << "the writer never got to save: the test proved nothing";
}
