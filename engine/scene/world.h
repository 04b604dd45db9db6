#pragma once
// The world owns every live scene object, keeps components in creation order for the frame
// phases, defers destruction to the end of the frame, and knows which loaded scene each root
// belongs to. It knows which phase of the frame is running (set by the engine's loop): while
// a frame runs, objects created act from the next frame, and changes that would pull objects
// from under a walk (destroyImmediate, unloading, changing the active scene) are deferred to
// the end of the frame with one error line that says what to call instead.
//
// Its parts are helpers of their own: the objects' lifetime and the end-of-frame sweep
// (ObjectLifetime), the lists of components by kind (ComponentKinds), the start queue
// (StartQueue), the update order (UpdateOrder) and the frame-phase guard (FrameGuard). The
// world wakes, enables and disables components as their objects come and go.
//
// Three audiences: game code uses the public members below; the engine's loop runs the phases
// through WorldLoop; objects, components and transforms report their changes through
// WorldHooks.
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/scene/component_kinds.h"
#include "engine/scene/frame_phase.h"
#include "engine/scene/game_object.h"
#include "engine/scene/object_lifetime.h"
#include "engine/scene/routine.h"
#include "engine/scene/start_queue.h"
#include "engine/scene/update_order.h"

namespace ember {

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  /// A new active object, as a root (of the active scene) or under `parent`.
  /// Its components are awoken as they are added, unless a build is open.
  GameObject& createObject(std::string name, Transform* parent = nullptr);
  /// Deferred: takes effect at the end of the frame.
  void destroy(GameObject& object);
  /// At once, with onDisable/onDestroy, between frames only (tools, tests, shutdown); during
  /// a frame it logs an error and does destroy() instead.
  void destroyImmediate(GameObject& object);
  void dontDestroyOnLoad(GameObject& object);

  /// While a build is open, awake/onEnable of new components wait until endBuild(), so that
  /// a loader can set fields and resolve references first. Builds nest.
  void beginBuild();
  void endBuild();
  bool building() const { return buildDepth_ > 0; }
  /// For a loader whose open build failed: removes the objects it created in that build (never
  /// awoken) at once, in any phase, in one pass over the world however many there are.
  void discardUnbuilt(const std::vector<GameObject*>& objects);

  /// Roots in creation order; `scene` -1 for every root, -2 for roots kept across loads.
  std::vector<GameObject*> roots(int scene = -1) const;
  /// The object at an absolute path "/Root/Child"; null when there is none.
  GameObject* find(std::string_view path) const;
  /// Creation order; while a frame runs, the entries of components removed in it are null.
  const std::vector<Component*>& components() const { return components_; }
  /// The components that are a `T` (or derive from it), in creation order, each safe to
  /// static_cast to `T`. Kept from the first call on as components come and go, so that a
  /// phase that wants one kind need not walk and cast every component. Like components(),
  /// null where a component was removed while the frame runs.
  template <class T>
  const std::vector<Component*>& componentsOf() {
    return kinds_.list(
        typeid(T), [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; }, components_);
  }
  size_t objectCount() const { return lifetime_.objects().size(); }

  RoutineScheduler& routines() { return routines_; }

  int activeScene() const { return activeScene_; }
  /// The scene new roots belong to. Between frames at once; during a frame it logs an error
  /// and takes effect at the end of the frame.
  void setActiveScene(int buildIndex);
  /// Destroys every root of a loaded scene that is not kept across loads: at once between
  /// frames; during a frame it logs an error and destroys them at the end of the frame.
  void unloadSceneObjects();

  FramePhase phase() const { return guard_.phase(); }

 private:
  friend class WorldLoop;
  friend class WorldHooks;

  void runPendingStarts();
  void runUpdates();
  void runPausedUpdates();
  void sweepDestroyed();
  void onComponentAdded(Component& component);
  void onActiveChanged(GameObject& object);
  void onEnabledChanged(Component& component);
  void onParentChanged(GameObject& object);

  void reconcile(GameObject& root);
  void reconcileObject(GameObject& object);
  /// Tears `subtree` down at once: its callbacks, then the lists forget its components, then
  /// its links and ids go; the memory goes now between frames, else at the sweep.
  void tearDown(ObjectLifetime::Subtree& subtree);
  void freeRemoved();

  ObjectLifetime lifetime_;
  /// Creation order. Entries of components torn down while a frame runs are nulled (a walk
  /// may be reading the vector) and compacted when the world is next between frames or
  /// sweeping; the objects themselves wait in the lifetime's removed list until then.
  std::vector<Component*> components_;
  ComponentKinds kinds_;
  StartQueue starts_;
  UpdateOrder updates_;
  uint64_t nextOrder_ = 0;
  std::vector<ObjectId> deferredReconcile_;
  RoutineScheduler routines_;
  int buildDepth_ = 0;
  int activeScene_ = 0;
  int pendingActiveScene_ = -1;
  FrameGuard guard_;
  bool compactPending_ = false;
};

/// The frame's phase runners, for the engine's loop alone.
class WorldLoop {
  friend class Engine;

  /// Marks the world as in `phase` for its lifetime, then back to the phase before.
  class PhaseScope : FrameGuard::Scope {
   public:
    PhaseScope(World& world, FramePhase phase) : FrameGuard::Scope(world.guard_, phase) {}
  };

  static void runPendingStarts(World& w) { w.runPendingStarts(); }
  static void runUpdates(World& w) { w.runUpdates(); }
  /// For a paused frame: start() and update() of the components whose updatesWhilePaused()
  /// is true; the others' pending starts wait.
  static void runPausedUpdates(World& w) { w.runPausedUpdates(); }
  /// Deferred destroys, and the scene change asked for during the frame.
  static void sweepDestroyed(World& w) { w.sweepDestroyed(); }
};

/// What objects, components and transforms report to their world.
class WorldHooks {
  friend class GameObject;
  friend class Component;
  friend class Transform;

  static void componentAdded(Component& c, World& w) { w.onComponentAdded(c); }
  static void activeChanged(GameObject& o, World& w) { w.onActiveChanged(o); }
  static void enabledChanged(Component& c, World& w) { w.onEnabledChanged(c); }
  static void parentChanged(GameObject& o, World& w) { w.onParentChanged(o); }
};

}  // namespace ember
