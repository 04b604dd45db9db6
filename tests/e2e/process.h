#pragma once
// Runs the ember executable as a child process and collects what it printed.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace ember::test {

struct ProcessResult {
  int exitCode = -1;
  std::string out;
  std::string err;
  std::vector<std::string> errLines() const {
    std::vector<std::string> lines;
    std::istringstream in(err);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
};

inline std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline std::vector<std::string> readLines(const std::filesystem::path& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

/// The folders freshDir made: removed when the test process ends, unless a test failed, so that
/// a failure's files stay to be read and passing runs leave nothing behind.
class FreshDirs {
 public:
  static FreshDirs& all() {
    static FreshDirs dirs;
    return dirs;
  }
  void add(const std::filesystem::path& dir) { dirs_.push_back(dir); }
  ~FreshDirs() {
    if (::testing::UnitTest::GetInstance()->Failed()) return;
    std::error_code ignored;
    for (const auto& dir : dirs_) std::filesystem::remove_all(dir, ignored);
  }

 private:
  std::vector<std::filesystem::path> dirs_;
};

/// A fresh, empty folder under the system's temporary directory.
inline std::filesystem::path freshDir(const std::string& name) {
  const auto dir = std::filesystem::temp_directory_path() / ("ember-test-" + name + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  FreshDirs::all().add(dir);
  return dir;
}

/// Runs `ember <args>` (args are passed to the shell as written) in `workDir`, with the
/// environment settings `env` ("NAME=value ...") in front when given.
inline ProcessResult runEmber(const std::string& args, const std::filesystem::path& workDir,
                              const std::string& env = "") {
  const auto out = workDir / "stdout.txt";
  const auto err = workDir / "stderr.txt";
  const std::string command = "cd '" + workDir.string() + "' && " + env + " '" EMBER_BINARY "' " + args + " >'" + out.string() +
                              "' 2>'" + err.string() + "' </dev/null";
  const int status = std::system(command.c_str());
  ProcessResult r;
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = readFile(out);
  r.err = readFile(err);
  return r;
}

}  // namespace ember::test
