#include "app/log_setup.h"

#include <memory>

#include "engine/core/log.h"

namespace ember::app {

bool setUpLogs(const std::string& logFile, const std::string& traceFile, std::string& problem) {
  Log::clearSinks();
  auto toStderr = std::make_shared<StderrSink>();
  Log::addSink(LogChannel::Error, toStderr);
  if (logFile == "-") {
    Log::addSink(LogChannel::Debug, toStderr);
  } else if (!logFile.empty()) {
    auto file = std::make_shared<FileSink>(logFile);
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

}  // namespace ember::app
