#pragma once
// The world's objects from creation to the release of their memory: the live ones in creation
// order, the destroys deferred to the end of the frame and their sweep, the teardown of a
// subtree (its callbacks, then its links and ids), and the memory of torn-down objects, which
// waits while a frame runs because a walk up the stack may still read it.
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/object.h"

namespace ember {

class GameObject;
class RoutineScheduler;

class ObjectLifetime {
 public:
  using Subtree = std::vector<GameObject*>;

  GameObject& add(std::unique_ptr<GameObject> object);
  /// Creation order.
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

  /// Appends `root` and its descendants, depth first, to `out`.
  static void collectSubtree(GameObject& root, Subtree& out);

  /// Deferred to the sweep; an object already destroyed or waiting does nothing.
  void destroyAtSweep(GameObject& object);
  /// The deferred destroys, batch after batch until none is left (onDestroy may destroy
  /// more), each subtree handed to `tearDown`. False, doing nothing, when a sweep runs.
  bool sweep(const std::function<void(Subtree&)>& tearDown);

  /// onDisable of every live component of `subtree`, then onDestroy of every awoken one,
  /// object by object, with their routines stopped; then each top of the subtrees (`subtree`
  /// may hold several, one after the other) leaves its parent.
  /// The objects are marked destroyed; their links and ids stay until retire().
  static void runTearDownCallbacks(Subtree& subtree, RoutineScheduler& routines);
  /// Cuts the inner links of `subtree`, gives up the ids of its objects and components, and
  /// keeps their memory until freeRemoved().
  void retire(Subtree& subtree);
  /// Releases the memory of retired objects.
  void freeRemoved() { removed_.clear(); }

 private:
  std::vector<std::unique_ptr<GameObject>> objects_;  // creation order
  std::vector<std::unique_ptr<GameObject>> removed_;
  std::vector<ObjectId> pendingDestroy_;
  bool sweeping_ = false;
};

}  // namespace ember
