#pragma once
// The live components that have not started, in creation order, and the pass that starts
// them. One that is found not live when its turn comes leaves the queue and comes back when it
// is next enabled, so that a pool of inactive objects costs the start phase nothing: the queue
// holds what is new, never what has waited long.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ember {

class Component;
class UpdateOrder;

class StartQueue {
 public:
  /// Queues a live component that has not started. One queued while a pass runs that an
  /// earlier start woke, and that was created before the pass began, still starts in this
  /// pass at its place in creation order.
  void queue(Component& component);
  /// Starts the queued components that are ready, each joining `updates` as it starts; starts
  /// may create or enable more, which start in the same phase. `nextOrder` is the creation
  /// order the next new component will get. With `whilePausedOnly` only those whose
  /// updatesWhilePaused() is true start; the others wait in the queue.
  void run(bool whilePausedOnly, const uint64_t& nextOrder, UpdateOrder& updates);
  /// Forgets the components torn down.
  void dropDestroyed();

 private:
  std::vector<Component*> pending_;
  /// The pass of starts under way.
  std::vector<Component*> batch_;
  size_t cursor_ = 0;
  uint64_t cursorOrder_ = 0;
  uint64_t passLimit_ = 0;  ///< the creation order at which the pass began
  bool inPass_ = false;
};

}  // namespace ember
