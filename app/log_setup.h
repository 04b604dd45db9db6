#pragma once
// Wires the log channels to the sinks the command line asks for.
#include <string>

namespace ember::app {

/// Debug lines to `logFile` ("-" for stderr, empty for nowhere), errors to stderr and to a
/// log file too, so that the file tells what went wrong where it happened (a save that failed),
/// trace events to `traceFile` (empty for nowhere). Returns false, with `problem` set, when a
/// file cannot be opened.
bool setUpLogs(const std::string& logFile, const std::string& traceFile, std::string& problem);

}  // namespace ember::app
