#include "engine/scene/routine.h"

#include <exception>

#include "engine/core/log.h"

namespace ember {

namespace {
constexpr double kTimeEpsilon = 1e-6;
}

void Routine::promise_type::unhandled_exception() {
  std::string what = "unknown exception";
  try {
    throw;
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  Log::error("routine " + std::to_string(id) + " ended by an exception: " + what);
  Log::trace("routineError", {{"routine", id}, {"what", what}});
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

bool Routine::ChildAwaiter::await_suspend(std::coroutine_handle<promise_type> parent) {
  RoutineScheduler* s = parent.promise().scheduler;
  const uint64_t parentId = parent.promise().id;
  auto& p = s->records_.at(parentId);
  const uint64_t childId = s->add(p.owner, std::move(child), parentId);
  s->records_.at(parentId).child = childId;
  s->records_.at(parentId).wait = RoutineWait::Child;
  s->resume(childId);
  auto it = s->records_.find(parentId);
  if (it == s->records_.end()) return true;  // cannot happen: the parent is running
  if (s->records_.count(childId) == 0) {
    // The child finished (or was stopped) within its first step: go on at once.
    it->second.wait = RoutineWait::None;
    it->second.child = 0;
    return false;
  }
  return true;
}

bool WaitAwaiter::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
  RoutineScheduler* s = h.promise().scheduler;
  auto& r = s->records_.at(h.promise().id);
  r.wait = kind;
  r.queuedFrame = s->frame_;
  r.wakeTime = s->time_ + seconds;
  return true;
}

RoutineScheduler::~RoutineScheduler() { stopAll(); }

uint64_t RoutineScheduler::add(ObjectId owner, Routine routine, uint64_t parent) {
  const uint64_t id = ++nextId_;
  auto handle = routine.release();
  handle.promise().scheduler = this;
  handle.promise().id = id;
  Record r;
  r.handle = handle;
  r.owner = owner;
  r.bound = handle.promise().bound;
  r.parent = parent;
  records_.emplace(id, r);
  return id;
}

RoutineHandle RoutineScheduler::start(ObjectId owner, Routine routine) {
  if (!routine.handle_) return {};
  const uint64_t id = add(owner, std::move(routine), 0);
  resume(id);
  return {id};
}

bool RoutineScheduler::ownerAlive(const Record& r) const {
  if (r.owner && !Object::find(r.owner)) return false;
  if (r.bound && !Object::find(r.bound)) return false;
  return true;
}

void RoutineScheduler::resume(uint64_t id) {
  auto it = records_.find(id);
  if (it == records_.end()) return;
  if (!ownerAlive(it->second)) {
    end(id);
    return;
  }
  it->second.running = true;
  it->second.wait = RoutineWait::None;
  auto handle = it->second.handle;
  handle.resume();
  it = records_.find(id);  // map nodes are stable, but the record may have been ended by a child
  if (it == records_.end()) return;
  it->second.running = false;
  if (it->second.stopped || handle.done()) end(id);
}

void RoutineScheduler::wake(uint64_t waiter) {
  auto it = records_.find(waiter);
  if (it == records_.end() || it->second.stopped) return;
  it->second.child = 0;
  resume(waiter);
}

void RoutineScheduler::end(uint64_t id) {
  auto it = records_.find(id);
  if (it == records_.end()) return;
  Record r = it->second;
  it->second.stopped = true;
  if (r.child) stop({r.child});
  records_.erase(id);
  r.handle.destroy();
  // Wake the parent that waits on this routine, unless it is going away too.
  if (r.parent) {
    auto p = records_.find(r.parent);
    if (p != records_.end() && p->second.wait == RoutineWait::Child && p->second.child == id && !p->second.stopped &&
        !p->second.running)
      wake(r.parent);
  }
}

void RoutineScheduler::stop(RoutineHandle handle) {
  auto it = records_.find(handle.id);
  if (it == records_.end()) return;
  it->second.stopped = true;
  if (!it->second.running) end(handle.id);
}

void RoutineScheduler::stopOwnedBy(ObjectId owner) {
  std::vector<uint64_t> ids;
  for (auto& [id, r] : records_)
    if (r.owner == owner || r.bound == owner) ids.push_back(id);
  for (uint64_t id : ids) stop({id});
}

void RoutineScheduler::resumeFrameWaits() {
  const uint64_t frame = frame_;
  const double time = time_;
  std::vector<uint64_t> ready;
  for (auto& [id, r] : records_) {
    if (r.running || r.stopped || r.queuedFrame >= frame) continue;
    if (r.wait == RoutineWait::NextFrame || (r.wait == RoutineWait::Seconds && time + kTimeEpsilon >= r.wakeTime))
      ready.push_back(id);
  }
  for (uint64_t id : ready) {
    auto it = records_.find(id);
    if (it == records_.end() || it->second.queuedFrame >= frame) continue;
    const RoutineWait w = it->second.wait;
    if (w != RoutineWait::NextFrame && w != RoutineWait::Seconds) continue;
    resume(id);
  }
}

void RoutineScheduler::resumeEndOfFrame() {
  std::vector<uint64_t> ready;
  for (auto& [id, r] : records_)
    if (r.wait == RoutineWait::EndOfFrame && !r.running && !r.stopped) ready.push_back(id);
  for (uint64_t id : ready) {
    auto it = records_.find(id);
    if (it == records_.end() || it->second.wait != RoutineWait::EndOfFrame) continue;
    resume(id);
  }
}

void RoutineScheduler::stopAll() {
  while (!records_.empty()) {
    auto it = records_.begin();
    it->second.stopped = true;
    it->second.running = false;
    end(it->first);
  }
}

}  // namespace ember
