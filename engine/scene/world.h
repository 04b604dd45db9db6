#pragma once
// The world owns every live scene object, keeps components in creation order for the frame
// phases, defers destruction to the end of the frame, and knows which loaded scene each root
// belongs to. While it walks its components (the start and update phases) it is "busy":
// objects created then act from the next frame, destroyed ones are swept at the frame's end.
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/loop/routine.h"
#include "engine/scene/game_object.h"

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
  /// Deferred: takes effect in sweepDestroyed() at the end of the frame.
  void destroy(GameObject& object);
  /// At once, with onDisable/onDestroy; for unloading and shutdown.
  void destroyImmediate(GameObject& object);
  void dontDestroyOnLoad(GameObject& object);

  /// While a build is open, awake/onEnable of new components wait until endBuild(), so that
  /// a loader can set fields and resolve references first. Builds nest.
  void beginBuild();
  void endBuild();
  bool building() const { return buildDepth_ > 0; }

  /// Roots in creation order; `scene` -1 for every root, -2 for roots kept across loads.
  std::vector<GameObject*> roots(int scene = -1) const;
  /// The object at an absolute path "/Root/Child"; null when there is none.
  GameObject* find(std::string_view path) const;
  const std::vector<Component*>& components() const { return components_; }
  /// The components that are a `T` (or derive from it), in creation order, each safe to
  /// static_cast to `T`. Kept from the first call on as components come and go, so that a
  /// phase that wants one kind need not walk and cast every component.
  template <class T>
  const std::vector<Component*>& componentsOf() {
    return kindList(typeid(T), [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; });
  }
  size_t objectCount() const { return objects_.size(); }

  RoutineScheduler& routines() { return routines_; }

  int activeScene() const { return activeScene_; }
  void setActiveScene(int buildIndex) { activeScene_ = buildIndex; }
  /// Destroys, at once, every root of a loaded scene that is not kept across loads.
  void unloadSceneObjects();

  // Frame phases, called by the engine's loop.
  void runPendingStarts();
  void runUpdates();
  /// For a paused frame: start() and update() of the components whose updatesWhilePaused()
  /// is true; the others' pending starts wait.
  void runPausedUpdates();
  void sweepDestroyed();

  // Hooks for GameObject / Component / Transform.
  void onComponentAdded(Component& component);
  void onActiveChanged(GameObject& object);
  void onEnabledChanged(Component& component);
  void onParentChanged(GameObject& object, bool wasActive);

 private:
  void startPending(bool whilePausedOnly);
  void reconcile(GameObject& root);
  void reconcileObject(GameObject& object);
  void collectSubtree(GameObject& root, std::vector<GameObject*>& out);
  void tearDown(std::vector<GameObject*>& subtree);
  using KindTest = bool (*)(const Component*);
  const std::vector<Component*>& kindList(std::type_index type, KindTest isKind);

  struct KindList {
    std::type_index type;
    KindTest isKind;
    std::vector<Component*> items;  // creation order
  };

  std::vector<std::unique_ptr<GameObject>> objects_;  // creation order
  std::vector<Component*> components_;                // creation order
  std::deque<KindList> kinds_;  // a deque: lists handed out stay where they are
  std::vector<Component*> pendingStarts_;
  std::vector<ObjectId> pendingDestroy_;
  std::vector<ObjectId> deferredReconcile_;
  RoutineScheduler routines_;
  int buildDepth_ = 0;
  int activeScene_ = 0;
  bool sweeping_ = false;
};

}  // namespace ember
