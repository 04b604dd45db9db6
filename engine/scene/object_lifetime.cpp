/*
 * Takes objects from creation to freed memory in separate steps. destroyAtSweep() queues ids, and
 * sweep() expands each into a subtree for the caller's tearDown. runTearDownCallbacks() must come
 * before retire(), which moves to removed_ only the objects that the former marked destroyed.
 */
#include "engine/scene/object_lifetime.h"

#include <algorithm>

#include "engine/scene/component.h"
#include "engine/scene/routine.h"

namespace ember {

GameObject& ObjectLifetime::add(std::unique_ptr<GameObject> object) {
  objects_.push_back(std::move(object));
  return *objects_.back();
}

void ObjectLifetime::collectSubtree(GameObject& root, Subtree& out) {
  out.push_back(&root);
  for (Transform* child : root.transform().children()) collectSubtree(child->gameObject(), out);
}

void ObjectLifetime::destroyAtSweep(GameObject& object) {
  if (object.destroyed_ || object.destroyPending_) return;
  object.destroyPending_ = true;
  pendingDestroy_.push_back(object.id());
}

bool ObjectLifetime::sweep(const std::function<void(Subtree&)>& tearDown) {
  if (sweeping_) return false;
  sweeping_ = true;
  while (!pendingDestroy_.empty()) {
    std::vector<ObjectId> batch;
    // Leaves pendingDestroy_ empty for destroys requested during teardown; they form the next
    // batch instead of growing the one being walked.
    batch.swap(pendingDestroy_);
    for (ObjectId id : batch) {
      auto* o = static_cast<GameObject*>(Object::find(id));
      // A child queued along with its parent may already have gone down in the parent's subtree.
      if (!o || o->destroyed_) continue;
      Subtree subtree;
      collectSubtree(*o, subtree);
      tearDown(subtree);
    }
  }
  sweeping_ = false;
  return true;
}

void ObjectLifetime::runTearDownCallbacks(Subtree& subtree, RoutineScheduler& routines) {
  // Callbacks first, while every object of the subtree still exists.
  for (GameObject* o : subtree) {
    o->destroyPending_ = true;
    for (auto& c : o->components_) {
      routines.stopOwnedBy(c->id());
      if (c->live_) {
        c->live_ = false;
        c->onDisable();
      }
    }
  }
  for (GameObject* o : subtree) {
    for (auto& c : o->components_) {
      if (c->awoken_) c->onDestroy();
      c->destroyed_ = true;
      // Stops again, to catch routines that onDisable or onDestroy started after the first stop.
      routines.stopOwnedBy(c->id());
    }
  }
  // All marks are set before any detaching: a parent that is marked too means an inner link, so
  // the loop below skips it and detaches only the tops.
  for (GameObject* o : subtree) o->destroyed_ = true;
  // Detach each top of the subtrees from its parent; inner links go with the objects.
  for (GameObject* o : subtree)
    if (Transform* parent = o->transform_.parent_; parent && !parent->gameObject().destroyed_)
      o->transform_.detachFromParent();
}

void ObjectLifetime::retire(Subtree& subtree) {
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
    GameObject* o = *it;
    o->transform_.children_.clear();
    o->transform_.parent_ = nullptr;
    for (auto& c : o->components_) c->retire();
    o->retire();
  }
  for (auto& object : objects_)
    if (object->destroyed_) removed_.push_back(std::move(object));
  objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
}

}  // namespace ember
