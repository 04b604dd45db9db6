#pragma once
// A scene object: name, active flag, layer (0-31), a transform, and components that it owns.
// Objects are created and destroyed through the World; destroy() takes effect at the end of
// the frame, children go with their parent, and Refs to the object then read null.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/object.h"
#include "engine/scene/transform.h"

namespace ember {

class Component;
class World;

class GameObject final : public Object {
 public:
  GameObject(World& world, std::string name);
  ~GameObject() override;

  World& world() const { return world_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  /// "/Root/Child/Leaf"
  std::string path() const;

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void setActive(bool active);

  int layer() const { return layer_; }
  /// Layers outside 0-31 are refused with an error line.
  void setLayer(int layer);

  /// Marked for destruction at the end of this frame.
  bool destroyPending() const { return destroyPending_; }

  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    return static_cast<T&>(addComponent(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  Component& addComponent(std::unique_ptr<Component> component);

  template <class T>
  T* getComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  /// This object's or the first descendant's (depth first) component of type T.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = getComponent<T>()) return t;
    for (Transform* child : transform_.children())
      if (auto* t = child->gameObject().getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    collectInChildren(out, includeInactive);
    return out;
  }
  template <class T>
  T* getComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
      if (auto* c = t->gameObject().getComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class World;
  friend class ObjectLifetime;
  template <class T>
  void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Transform* child : transform_.children())
      child->gameObject().collectInChildren(out, includeInactive);
  }

  World& world_;
  std::string name_;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool wasActiveInHierarchy_ = false;  ///< as last reconciled by the world
  bool destroyPending_ = false;
  bool destroyed_ = false;
  bool persistent_ = false;  ///< survives scene loads (on roots)
  int layer_ = 0;
  int sceneIndex_ = -1;      ///< build index of the scene the root belongs to
};

/// Destroys the object (and its children) at the end of the frame.
void destroy(GameObject& object);
/// Keeps the object's root alive across scene loads.
void dontDestroyOnLoad(GameObject& object);

}  // namespace ember
