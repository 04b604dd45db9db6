#pragma once
// Behaviour attached to a scene object. The world calls, in this order of a component's life:
//   awake()     once, when its object is first active in the hierarchy (after the whole
//               scene or prefab it came with is built and its references are resolved);
//   onEnable()  each time it becomes enabled on an active object;
//   start()     once, before its first update();
//   update()    once per frame while enabled on an active object;
//   onDisable() each time it stops being enabled or active;
//   onDestroy() once, when its object is destroyed (at the end of the frame).
// Within a phase, components are called in creation order.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/scene/game_object.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"

namespace ember {

class Transform;
class World;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  World& world() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  /// Enabled, on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;

  /// Runs the routine's first step now and keeps it running on this component.
  RoutineHandle startRoutine(Routine routine);
  /// Stops a routine; stopping a finished or empty handle does nothing.
  void stopRoutine(RoutineHandle handle);
  void stopAllRoutines();

  template <class T>
  T* getComponent() const;

  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  /// The default does nothing and tells the world that this component has no update, so that
  /// the update walk passes it by from then on.
  virtual void update();
  virtual void onDisable() {}
  virtual void onDestroy() {}
  /// Whether start() and update() also run in paused frames (see Engine::tick). Only for
  /// what must answer while the game stands still, such as the controls of a pause panel;
  /// such an update must not rely on game time.
  virtual bool updatesWhilePaused() const { return false; }

 private:
  friend class GameObject;
  friend class World;
  friend class ObjectLifetime;
  friend class StartQueue;
  friend class UpdateOrder;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;  ///< onEnable has run and onDisable has not
  bool destroyed_ = false;
  bool startQueued_ = false;  ///< waiting in the world's pending starts
  bool updates_ = true;       ///< false once the default update() has run
  uint64_t order_ = 0;        ///< the world's creation order
};

template <class T>
T* Component::getComponent() const {
  return owner_->getComponent<T>();
}

}  // namespace ember
