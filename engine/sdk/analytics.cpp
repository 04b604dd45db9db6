/*
 * Turns progression events into JSON lines appended to a local file. The static calls reach their
 * state through the current engine's Analytics module, and initialize() must have set its flag
 * before an event is accepted. The file is opened, checked and closed for each event, so no
 * descriptor is held between them; a failure is logged and the event lost, with no retry.
 */
#include "engine/sdk/analytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace ember {
namespace {
const char* statusName(ProgressionStatus s) {
  switch (s) {
    case ProgressionStatus::Start: return "start";
    case ProgressionStatus::Complete: return "complete";
    case ProgressionStatus::Fail: return "fail";
  }
  return "start";
}

/// Appends `text` to the regular file `path`, never through a link (symbolic or hard) and never waiting on a
/// pipe planted under its name. Returns what failed, empty on success.
std::string appendLine(const std::string& path, const std::string& text) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) {
    // errno is saved at once, before other calls can overwrite it. With O_NOFOLLOW, a symbolic
    // link as the last part of the path gives ELOOP.
    const int err = errno;
    return err == ELOOP ? "it is a symbolic link" : std::strerror(err);
  }
  struct stat info {};
  std::string problem;
  // The check is on the open descriptor and not the path, so the file examined is the one written
  // to.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) problem = "it is not a regular file";
  // A second name may be a hard link planted from outside the data folder.
  else if (info.st_nlink > 1) problem = "it has more than one name, a hard link";
  // write() may take only part of the text: if 60 of 90 bytes go out, the next turn sends the
  // remaining 30 from offset 60. An interrupted call is repeated from the same offset.
  for (size_t done = 0; problem.empty() && done < text.size();) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) problem = std::strerror(errno);
    else done += static_cast<size_t>(n);
  }
  ::close(fd);
  return problem;
}

}  // namespace

// path_ is built from directory_, so directory_ must stay declared before it.
Analytics::Analytics(std::string dataDirectory)
    : directory_(std::move(dataDirectory)), path_((std::filesystem::path(directory_) / "analytics.jsonl").string()) {}

Analytics* Analytics::find(std::string_view call) {
  Engine* engine = Engine::currentOrNull();
  Analytics* module = engine ? engine->module<Analytics>() : nullptr;
  if (!module)
    Log::error("Analytics::" + std::string(call) +
               ": the engine has no Analytics module; the app adds one with "
               "engine.addModule(std::make_unique<Analytics>(dataDir))");
  return module;
}

void Analytics::initialize() {
  if (Analytics* a = find("initialize")) a->initialized_ = true;
}

bool Analytics::isInitialized() {
  // Looked up here and not through find(), which would log an error when a mere query meets no
  // module.
  Engine* engine = Engine::currentOrNull();
  Analytics* module = engine ? engine->module<Analytics>() : nullptr;
  return module && module->initialized_;
}

void Analytics::progressionEvent(ProgressionStatus status, std::string_view name) {
  Analytics* a = find("progressionEvent");
  if (!a) return;
  if (!a->initialized_) {
    Log::error("Analytics::progressionEvent(\"" + std::string(name) +
               "\") before Analytics::initialize(); the event is dropped, initialise first");
    return;
  }
  // ordered_json keeps the keys in the order written here. Time is rounded to milliseconds:
  // 10.01649 becomes 10016 and then 10.016.
  nlohmann::ordered_json line = {{"event", "progression"},
                                 {"status", statusName(status)},
                                 {"name", name},
                                 {"time", std::round(Time::timeExact() * 1000.0) / 1000.0},
                                 {"frame", Time::frameCount()}};
  // A failure here needs no report of its own, as opening the file then fails and is logged below.
  std::error_code ignored;
  std::filesystem::create_directories(a->directory_, ignored);
  const std::string problem = appendLine(a->path_, line.dump() + '\n');
  if (!problem.empty()) Log::error("Analytics: cannot append to " + a->path_ + " (" + problem + "); the event is dropped");
}

}  // namespace ember
