#pragma once
// A bot's plan as a C++20 coroutine that runs one step per frame: `co_await BotTask::frames(n)`
// waits n frames, and `co_await otherTask()` runs a sub-plan to its end, starting in the same
// frame. The driver calls step() on the root task once per frame; whichever task of the chain
// waits is the one resumed. A sub-task lives in its caller's coroutine frame while awaited.
#include <coroutine>
#include <exception>
#include <utility>

namespace ember::app {

class BotTask {
 public:
  /// Shared by a root task and every sub-task it awaits: what to resume, and when.
  struct ResumePoint {
    std::coroutine_handle<> handle;
    int framesLeft = 0;
  };

  struct promise_type {
    std::coroutine_handle<> continuation;  ///< the awaiting caller, resumed when this ends
    ResumePoint own;
    ResumePoint* resume = &own;

    BotTask get_return_object() { return BotTask(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        const std::coroutine_handle<> next = h.promise().continuation;
        return next ? next : std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };

  BotTask() = default;
  BotTask(BotTask&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  BotTask& operator=(BotTask&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  BotTask(const BotTask&) = delete;
  BotTask& operator=(const BotTask&) = delete;
  ~BotTask() {
    if (handle_) handle_.destroy();
  }

  bool done() const { return !handle_ || handle_.done(); }

  /// One frame of a root task: runs it until it waits or ends. False once it has ended.
  bool step() {
    if (done()) return false;
    ResumePoint& r = handle_.promise().own;
    if (!r.handle) r.handle = handle_;  // the first step starts the task
    if (r.framesLeft > 0) {
      --r.framesLeft;
      return true;
    }
    std::exchange(r.handle, {}).resume();
    return !done();
  }

  struct Frames {
    int count;
    bool await_ready() const noexcept { return count <= 0; }
    void await_suspend(std::coroutine_handle<promise_type> h) const noexcept {
      h.promise().resume->handle = h;
      h.promise().resume->framesLeft = count - 1;
    }
    void await_resume() const noexcept {}
  };
  /// Waits `count` frames; 0 does not wait.
  static Frames frames(int count = 1) { return {count}; }

  struct Awaiter {
    std::coroutine_handle<promise_type> child;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> caller) noexcept {
      child.promise().continuation = caller;
      child.promise().resume = caller.promise().resume;
      return child;
    }
    void await_resume() const noexcept {}
  };
  Awaiter operator co_await() const noexcept { return Awaiter{handle_}; }

 private:
  explicit BotTask(std::coroutine_handle<promise_type> h) : handle_(h) {}
  std::coroutine_handle<promise_type> handle_;
};

}  // namespace ember::app
