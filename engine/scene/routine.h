#pragma once
// Routines: C++20 coroutines that the frame loop resumes. A component starts one with
// startRoutine(); its first step runs at once, inside the caller's frame. Inside, a routine
// waits with
//   co_await nextFrame();     // resumes after the next frame's update() calls
//   co_await seconds(t);      // resumes in the first frame at least t seconds of game time later
//   co_await endOfFrame();    // resumes after this frame's render
//   co_await otherRoutine();  // runs another routine (first step at once) and waits for its end
// A routine ends when its body returns, when it is stopped by handle, or when the object of
// the component that started it is deactivated or destroyed. A routine that is a member
// function of a component also ends when that component's object is destroyed. An ended
// routine's frame is freed at once, or after its current step when it stops itself.
#include <coroutine>
#include <cstdint>
#include <map>
#include <concepts>
#include <vector>

#include "engine/scene/object.h"

namespace ember {

class Engine;
class RoutineScheduler;

/// Identifies a started routine; stopping an ended one does nothing.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

class [[nodiscard]] Routine {
 public:
  struct promise_type {
    promise_type() = default;
    /// Member coroutines of engine objects bind to their object (the implicit first argument).
    template <class First, class... Rest>
    explicit promise_type(First&& first, Rest&&...) {
      // Duck-typed on purpose: GCC 12 hands the implicit object over as a type for which
      // std::is_base_of reports false.
      if constexpr (requires { { first.id() } -> std::same_as<ObjectId>; }) bound = first.id();
    }

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    ObjectId bound;
    RoutineScheduler* scheduler = nullptr;
    uint64_t id = 0;
  };

  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  struct ChildAwaiter {
    Routine& child;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<promise_type> parent);
    void await_resume() const noexcept {}
  };
  /// Awaiting a routine runs it as a child of the awaiting one.
  ChildAwaiter operator co_await() && { return ChildAwaiter{*this}; }

 private:
  friend class RoutineScheduler;
  explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
  std::coroutine_handle<promise_type> release() {
    auto h = handle_;
    handle_ = {};
    return h;
  }
  std::coroutine_handle<promise_type> handle_;
};

enum class RoutineWait { None, NextFrame, Seconds, EndOfFrame, Child };

struct WaitAwaiter {
  RoutineWait kind;
  double seconds = 0.0;
  bool await_ready() const noexcept { return false; }
  bool await_suspend(std::coroutine_handle<Routine::promise_type> h);
  void await_resume() const noexcept {}
};

inline WaitAwaiter nextFrame() { return {RoutineWait::NextFrame}; }
inline WaitAwaiter seconds(double t) { return {RoutineWait::Seconds, t}; }
inline WaitAwaiter endOfFrame() { return {RoutineWait::EndOfFrame}; }

/// Owns every running routine of a world and resumes them in the frame's phases.
class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  /// Runs the routine's first step now; it belongs to `owner` (a component).
  RoutineHandle start(ObjectId owner, Routine routine);
  void stop(RoutineHandle handle);
  /// Ends every routine started by `owner` or bound to it.
  void stopOwnedBy(ObjectId owner);
  bool isRunning(RoutineHandle handle) const { return records_.count(handle.id) != 0; }
  size_t runningCount() const { return records_.size(); }

  void stopAll();

 private:
  friend class Engine;
  friend struct WaitAwaiter;
  friend struct Routine::ChildAwaiter;
  struct Record {
    std::coroutine_handle<Routine::promise_type> handle;
    ObjectId owner;
    ObjectId bound;
    RoutineWait wait = RoutineWait::None;
    double wakeTime = 0.0;
    uint64_t queuedFrame = 0;
    uint64_t parent = 0;
    uint64_t child = 0;
    bool running = false;
    bool stopped = false;
  };

  /// The frame and game time that waits count from; the engine sets them as a frame begins.
  void setClock(uint64_t frame, double time) {
    frame_ = frame;
    time_ = time;
  }
  /// Frame phase: routines waiting for the next frame or for elapsed seconds.
  void resumeFrameWaits();
  /// Frame phase: routines waiting for the end of the frame.
  void resumeEndOfFrame();

  uint64_t add(ObjectId owner, Routine routine, uint64_t parent);
  void resume(uint64_t id);
  void end(uint64_t id);
  bool ownerAlive(const Record& r) const;
  void wake(uint64_t waiter);

  std::map<uint64_t, Record> records_;
  uint64_t nextId_ = 0;
  uint64_t frame_ = 0;
  double time_ = 0.0;
};

}  // namespace ember
