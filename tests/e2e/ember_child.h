#pragma once
// The ember executable as a child process the test can watch and kill at any moment: started
// without a shell, so that the signal reaches the game itself, and killed with the test if the
// test dies first.
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace ember::test {

class EmberChild {
 public:
  /// Runs `ember <args>` in `workDir`, its stdout and stderr in out.txt and err.txt there.
  EmberChild(const std::vector<std::string>& args, const std::filesystem::path& workDir) {
    std::vector<std::string> argv = {EMBER_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> pointers;
    for (std::string& a : argv) pointers.push_back(a.data());
    pointers.push_back(nullptr);
    const std::string out = (workDir / "out.txt").string(), err = (workDir / "err.txt").string();
    const pid_t parent = ::getpid();
    pid_ = ::fork();
    if (pid_ != 0) return;
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != parent) ::_exit(126);
    const int in = ::open("/dev/null", O_RDONLY);
    const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || o < 0 || e < 0 || ::chdir(workDir.c_str()) != 0) ::_exit(126);
    ::dup2(in, 0);
    ::dup2(o, 1);
    ::dup2(e, 2);
    ::execv(pointers[0], pointers.data());
    ::_exit(127);
  }
  ~EmberChild() {
    if (running()) {
      kill();
      wait();
    }
  }
  EmberChild(const EmberChild&) = delete;
  EmberChild& operator=(const EmberChild&) = delete;

  bool started() const { return pid_ > 0; }
  bool running() const { return pid_ > 0 && !status_; }
  void kill() const { ::kill(pid_, SIGKILL); }
  void signal(int signal) const { ::kill(pid_, signal); }

  /// Whether the child has ended, without waiting for it.
  bool ended() {
    if (!running()) return true;
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) != pid_) return false;
    status_ = status;
    return true;
  }
  /// Waits for the end; the raw wait status.
  int wait() {
    if (!running()) return status_ ? *status_ : -1;
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    status_ = status;
    return status;
  }
  bool killedBySigkill() const { return status_ && WIFSIGNALED(*status_) && WTERMSIG(*status_) == SIGKILL; }
  int exitCode() const { return status_ && WIFEXITED(*status_) ? WEXITSTATUS(*status_) : -1; }

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
};

}  // namespace ember::test
