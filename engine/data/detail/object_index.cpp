#include "engine/data/detail/object_index.h"

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace ember {

namespace {
/// Parents with fewer children are searched in place; a table would cost more than it saves.
constexpr size_t kIndexedChildren = 16;
}  // namespace

ObjectIndex::ObjectIndex(World& world) {
  for (GameObject* root : world.roots())
    if (!root->destroyPending()) roots_[root->name()].push_back(root);
}

const std::vector<GameObject*>& ObjectIndex::roots(std::string_view name) const {
  static const std::vector<GameObject*> none;
  const auto it = roots_.find(name);
  return it == roots_.end() ? none : it->second;
}

GameObject* ObjectIndex::child(const Transform& parent, std::string_view name) {
  const auto& children = parent.children();
  if (children.size() < kIndexedChildren) {
    for (Transform* c : children)
      if (c->gameObject().name() == name) return &c->gameObject();
    return nullptr;
  }
  auto [it, fresh] = children_.try_emplace(&parent);
  if (fresh)
    for (Transform* c : children) it->second.emplace(c->gameObject().name(), &c->gameObject());
  const auto found = it->second.find(name);
  return found == it->second.end() ? nullptr : found->second;
}

}  // namespace ember
