#include "engine/scene/game_object.h"

#include "engine/core/log.h"
#include "engine/scene/component.h"
#include "engine/scene/world.h"

namespace ember {

GameObject::GameObject(World& world, std::string name)
    : world_(world), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

std::string GameObject::path() const {
  std::string out;
  for (const Transform* t = &transform_; t; t = t->parent()) out = "/" + t->gameObject().name() + out;
  return out;
}

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (!t->gameObject().activeSelf_) return false;
  return true;
}

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  WorldHooks::activeChanged(*this, world_);
}

void GameObject::setLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::error("GameObject::setLayer: layer " + std::to_string(layer) + " of '" + path() +
               "' is outside 0-31; kept " + std::to_string(layer_));
    return;
  }
  layer_ = layer;
}

Component& GameObject::addComponent(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.owner_ = this;
  components_.push_back(std::move(component));
  WorldHooks::componentAdded(c, world_);
  return c;
}

void destroy(GameObject& object) { object.world().destroy(object); }
void dontDestroyOnLoad(GameObject& object) { object.world().dontDestroyOnLoad(object); }

}  // namespace ember
