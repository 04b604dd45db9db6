/*
 * Connects the error, debug and trace channels to stderr or files, and can hold errors back from
 * stderr while a step runs. The stderr sink is kept in g_stderr, so that heldErrors() can take out
 * the very sink setUpLogs() installed and put it back.
 */
#include "app/log_setup.h"

#include <memory>

#include "engine/core/log.h"

namespace ember::app {

namespace {
std::shared_ptr<StderrSink> g_stderr;
}  // namespace

bool setUpLogs(const std::string& logFile, const std::string& traceFile, std::string& problem) {
  Log::clearSinks();
  auto toStderr = g_stderr = std::make_shared<StderrSink>();
  Log::addSink(LogChannel::Error, toStderr);
  if (logFile == "-") {
    Log::addSink(LogChannel::Debug, toStderr);
  } else if (!logFile.empty()) {
    auto file = std::make_shared<FileSink>(logFile);
    // The stderr sink is already in place here, so the caller can still report the problem as an
    // error.
    if (!file->ok()) {
      problem = "cannot write the log file '" + logFile + "'";
      return false;
    }
    Log::addSink(LogChannel::Debug, file);
    Log::addSink(LogChannel::Error, file);
  }
  if (!traceFile.empty()) {
    auto file = std::make_shared<FileSink>(traceFile);
    if (!file->ok()) {
      problem = "cannot write the trace file '" + traceFile + "'";
      return false;
    }
    Log::addSink(LogChannel::Trace, file);
  }
  return true;
}

std::string heldErrors(const std::function<bool()>& step) {
  auto held = std::make_shared<CaptureSink>();
  if (g_stderr) Log::removeSink(LogChannel::Error, g_stderr);
  Log::addSink(LogChannel::Error, held);
  const bool ok = step();
  Log::removeSink(LogChannel::Error, held);
  if (g_stderr) Log::addSink(LogChannel::Error, g_stderr);
  std::string joined;
  // Stderr is connected again by now, so lines logged after a success reach it. After a failure,
  // the lines "a" and "b" return as "a; b".
  for (const std::string& line : held->lines()) {
    if (ok)
      Log::error(line);
    else
      joined += (joined.empty() ? "" : "; ") + line;
  }
  return joined;
}

}  // namespace ember::app
