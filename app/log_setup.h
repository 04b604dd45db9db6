#pragma once
// Wires the log channels to the sinks the command line asks for.
#include <functional>
#include <string>

namespace ember::app {

/// Debug lines to `logFile` ("-" for stderr, empty for nowhere), errors to stderr and to a
/// log file too, so that the file tells what went wrong where it happened (a save that failed),
/// trace events to `traceFile` (empty for nowhere). Returns false, with `problem` set, when a
/// file cannot be opened.
bool setUpLogs(const std::string& logFile, const std::string& traceFile, std::string& problem);

/// Runs `step` with its error lines held back from stderr. When `step` returns false they come
/// back joined by "; ", for the caller's own one-line message; otherwise they are logged as usual.
std::string heldErrors(const std::function<bool()>& step);

}  // namespace ember::app
