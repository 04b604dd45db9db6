#pragma once

namespace ember::app {

/// The whole `ember` program: parses the command line, sets up logs, data and assets,
/// runs the frame loop. Returns the process exit code.
int runGame(int argc, const char* const* argv);

}  // namespace ember::app
