#pragma once
// A private Xvfb for one test, reached by no other test and reaching no other server.
//
// Why not `Xvfb -displayfd` or `xvfb-run -a`: with -displayfd the server takes no lock file
// and, finding a display's socket file in /tmp/.X11-unix, it replaces it; a second server
// started so on the same number takes the first one's socket and, when it ends, removes it, so
// the first test's window finds no server (SDL then falls back to its offscreen driver). xvfb-run
// -a picks the first number without a lock file, which two runs started together share.
// Here the number is the test process's own (pids are unique while they run), far above the
// numbers those pick, and the server locks it itself: a clash is refused, never shared. The
// server says it is ready by SIGUSR1, as X servers do for their parent, after its socket
// listens; until then nothing connects. It never resets (-noreset), so it sends no second
// SIGUSR1 when its last client leaves, and the test ignores any while the server lives.
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <string>

namespace ember::test {

class PrivateXServer {
 public:
  /// Starts `Xvfb :N -screen 0 WxHx24`; false when it did not come up within 20 s.
  bool start(int width, int height) {
    const int number = 2000 + static_cast<int>(::getpid() % 30000);
    display_ = ":" + std::to_string(number);
    sigset_t wanted, before;
    sigemptyset(&wanted);
    sigaddset(&wanted, SIGUSR1);
    sigaddset(&wanted, SIGCHLD);
    ::sigprocmask(SIG_BLOCK, &wanted, &before);
    const pid_t parent = ::getpid();
    pid_ = ::fork();
    if (pid_ == 0) {
      ::prctl(PR_SET_PDEATHSIG, SIGTERM);  // gone with the test, however the test ends
      if (::getppid() != parent) ::_exit(126);
      ::signal(SIGUSR1, SIG_IGN);  // an X server inheriting this tells its parent when it is ready
      ::sigprocmask(SIG_SETMASK, &before, nullptr);
      const int devnull = ::open("/dev/null", O_WRONLY);
      ::dup2(devnull, 1);
      ::dup2(devnull, 2);
      const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
      ::execlp("Xvfb", "Xvfb", display_.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp", "-noreset",
               static_cast<char*>(nullptr));
      ::_exit(127);
    }
    bool ready = false;
    if (pid_ > 0) {
      const timespec timeout{20, 0};
      siginfo_t info;
      for (;;) {
        const int signal = ::sigtimedwait(&wanted, &info, &timeout);
        if (signal == SIGUSR1) ready = true;
        if (signal == SIGCHLD && info.si_pid != pid_) continue;  // another child of the test
        break;
      }
    }
    previousUsr1_ = ::signal(SIGUSR1, SIG_IGN);
    ::sigprocmask(SIG_SETMASK, &before, nullptr);
    return ready;
  }
  /// The display to set in DISPLAY, ":N".
  const std::string& display() const { return display_; }
  /// The environment a client of this server needs: its display, and no other server's
  /// credentials or video driver inherited from the test's own environment.
  void enter() const {
    ::setenv("DISPLAY", display_.c_str(), 1);
    ::unsetenv("WAYLAND_DISPLAY");
    ::unsetenv("XAUTHORITY");
    ::unsetenv("SDL_VIDEODRIVER");
  }
  ~PrivateXServer() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
      }
      ::signal(SIGUSR1, previousUsr1_);
    }
  }

 private:
  pid_t pid_ = -1;
  std::string display_;
  sighandler_t previousUsr1_ = SIG_DFL;
};

}  // namespace ember::test
