/*
 * Takes components through awake, enable, start, update and teardown as their objects are created,
 * toggled, moved and destroyed. Reported changes lead to reconcileObject(), which compares an
 * object's state with each component's awoken_ and live_ flags and runs the callbacks that are
 * due; while a build is open, the object's id waits in deferredReconcile_ instead. Components that
 * start pass from starts_ to updates_. Removal goes through tearDown(), which nulls list entries
 * so that a running walk stays valid, and freeRemoved() later compacts the lists and releases the
 * objects.
 */
#include "engine/scene/world.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/component.h"

namespace ember {

World::World() = default;

World::~World() {
  // Shutdown: every object goes at once, with its callbacks, children before nothing else.
  ObjectLifetime::Subtree all;
  for (GameObject* root : roots()) ObjectLifetime::collectSubtree(*root, all);
  tearDown(all);
  routines_.stopAll();
  freeRemoved();
}

GameObject& World::createObject(std::string name, Transform* parent) {
  GameObject& object = lifetime_.add(std::make_unique<GameObject>(*this, std::move(name)));
  object.sceneIndex_ = activeScene_;
  // Linked directly and not through setParent(): the new object has no components yet, so there is
  // nothing to reconcile.
  if (parent) {
    object.transform_.parent_ = parent;
    parent->children_.push_back(&object.transform_);
  }
  object.wasActiveInHierarchy_ = false;
  return object;
}

void World::destroy(GameObject& object) { lifetime_.destroyAtSweep(object); }

void World::destroyImmediate(GameObject& object) {
  if (object.destroyed_) return;
  if (guard_.refuseDuringFrame("destroyImmediate('" + object.path() + "')",
                        "use destroy(), which takes effect at the end of this frame")) {
    destroy(object);
    return;
  }
  ObjectLifetime::Subtree subtree;
  ObjectLifetime::collectSubtree(object, subtree);
  tearDown(subtree);
}

void World::discardUnbuilt(const std::vector<GameObject*>& objects) {
  ObjectLifetime::Subtree subtrees;
  for (GameObject* object : objects)
    if (!object->destroyed_) ObjectLifetime::collectSubtree(*object, subtrees);
  tearDown(subtrees);
}

void World::dontDestroyOnLoad(GameObject& object) {
  Transform* root = object.transform().root();
  if (root != &object.transform())
    Log::error("dontDestroyOnLoad: '" + object.path() + "' is not a root; its root '" +
               root->gameObject().name() + "' is kept instead");
  // The flag belongs on the root because unloadSceneObjects() tests roots alone and takes each
  // one's whole subtree with it.
  root->gameObject().persistent_ = true;
}

void World::beginBuild() { ++buildDepth_; }

// Only the outermost endBuild() runs the waiting callbacks. The list is swapped out first, so a
// callback that opens a build of its own fills a fresh list and not the one being walked. An
// object that gained three components is listed three times; the repeats find awoken_ and live_
// already set and call nothing again.
void World::endBuild() {
  if (buildDepth_ == 0) return;
  if (--buildDepth_ > 0) return;
  std::vector<ObjectId> pending;
  pending.swap(deferredReconcile_);
  for (ObjectId id : pending)
    if (auto* object = static_cast<GameObject*>(Object::find(id))) reconcileObject(*object);
}

std::vector<GameObject*> World::roots(int scene) const {
  std::vector<GameObject*> out;
  for (auto& object : lifetime_.objects()) {
    if (object->destroyed_ || object->transform_.parent_) continue;
    // A persistent root with scene index 2 is returned for -1 and -2 but not for 2, so a kept
    // object no longer counts as part of the scene it came from.
    if (scene == -1 || (scene == -2 && object->persistent_) ||
        (scene >= 0 && !object->persistent_ && object->sceneIndex_ == scene))
      out.push_back(object.get());
  }
  return out;
}

GameObject* World::find(std::string_view path) const {
  if (path.empty() || path.front() != '/') return nullptr;
  path.remove_prefix(1);
  const size_t slash = path.find('/');
  const std::string_view rootName = path.substr(0, slash);
  // Roots may share a name, so a failed path moves on to the next match: "/Fridge/MeatBox" tries
  // MeatBox under each root called Fridge. Roots already waiting for destruction are passed over.
  for (GameObject* root : roots()) {
    if (root->destroyPending_ || root->name() != rootName) continue;
    if (slash == std::string_view::npos) return root;
    if (Transform* t = root->transform().find(path.substr(slash + 1))) return &t->gameObject();
  }
  return nullptr;
}

void World::setActiveScene(int buildIndex) {
  if (guard_.refuseDuringFrame("setActiveScene(" + std::to_string(buildIndex) + ")",
                        "use Engine::loadScene(), which takes effect at the end of this frame")) {
    pendingActiveScene_ = buildIndex;
    return;
  }
  activeScene_ = buildIndex;
}

void World::unloadSceneObjects() {
  if (guard_.refuseDuringFrame("unloadSceneObjects()",
                        "use Engine::loadScene(), which takes effect at the end of this frame")) {
    for (GameObject* root : roots())
      if (!root->persistent_) destroy(*root);
    return;
  }
  ObjectLifetime::Subtree doomed;
  for (GameObject* root : roots())
    if (!root->persistent_) ObjectLifetime::collectSubtree(*root, doomed);
  tearDown(doomed);
}

void World::onComponentAdded(Component& component) {
  // The counter only grows, so appending keeps components_ in creation order without sorting.
  component.order_ = nextOrder_++;
  components_.push_back(&component);
  kinds_.add(component);
  starts_.queue(component);
  GameObject& object = component.gameObject();
  if (building()) {
    deferredReconcile_.push_back(object.id());
    return;
  }
  reconcileObject(object);
}

void World::onActiveChanged(GameObject& object) {
  if (building()) {
    deferredReconcile_.push_back(object.id());
    return;
  }
  reconcile(object);
}

void World::onEnabledChanged(Component& component) {
  if (building()) {
    deferredReconcile_.push_back(component.gameObject().id());
    return;
  }
  reconcileObject(component.gameObject());
}

void World::onParentChanged(GameObject& object) {
  Transform* root = object.transform().root();
  // A moved object takes the scene of its new root; one that becomes a root itself keeps the index
  // it had.
  if (root != &object.transform()) object.sceneIndex_ = root->gameObject().sceneIndex_;
  if (building()) {
    deferredReconcile_.push_back(object.id());
    return;
  }
  reconcile(object);
}

void World::reconcile(GameObject& root) {
  ObjectLifetime::Subtree subtree;
  ObjectLifetime::collectSubtree(root, subtree);
  std::vector<ObjectId> ids;
  ids.reserve(subtree.size());
  for (GameObject* o : subtree) ids.push_back(o->id());
  // Callbacks may create, move or destroy objects: look each one up again.
  for (ObjectId id : ids)
    if (auto* o = static_cast<GameObject*>(Object::find(id))) reconcileObject(*o);
}

// Safe to repeat: each callback runs only when a flag differs from the wanted state, and the flag
// is changed before the call, so a nested reconcile from inside awake(), onEnable() or onDisable()
// does not run the same callback twice. An object waiting for destruction counts as inactive,
// which disables its live components.
void World::reconcileObject(GameObject& object) {
  if (object.destroyed_) return;
  const bool active = object.activeInHierarchy() && !object.destroyPending_;
  const bool wasActive = object.wasActiveInHierarchy_;
  object.wasActiveInHierarchy_ = active;
  // Index loop: callbacks may add components to this object.
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component* c = object.components_[i].get();
    const ObjectId cid = c->id();
    if (active) {
      if (!c->awoken_) {
        c->awoken_ = true;
        c->awake();
        // awake() may have destroyed this component or its object; then neither c nor the
        // component list may be used further.
        if (!Object::find(cid) || object.destroyed_) return;
      }
      // Activity is asked again because awake() may have deactivated the object after `active` was
      // computed.
      if (c->enabled_ && !c->live_ && object.activeInHierarchy()) {
        c->live_ = true;
        starts_.queue(*c);
        c->onEnable();
      } else if (!c->enabled_ && c->live_) {
        c->live_ = false;
        c->onDisable();
      }
    } else if (c->live_) {
      c->live_ = false;
      c->onDisable();
    }
  }
  // Routines stop only when the object goes from active to inactive; disabling one component on an
  // active object leaves its routines running.
  if (wasActive && !active) {
    for (auto& c : object.components_) routines_.stopOwnedBy(c->id());
  }
}

void World::runPendingStarts() { starts_.run(false, nextOrder_, updates_); }

void World::runUpdates() {
  if (updates_.run()) compactPending_ = true;
}

void World::runPausedUpdates() {
  // A pause panel's controls are often shown only once the game is paused.
  starts_.run(true, nextOrder_, updates_);
  updates_.runWhilePaused();
}

// Callbacks run while the lists and links are still whole. Every list must have dropped its
// pointers before freeRemoved() releases the memory, and during a frame that release waits, since
// a caller further up may still hold one of these objects.
void World::tearDown(ObjectLifetime::Subtree& subtree) {
  ObjectLifetime::runTearDownCallbacks(subtree, routines_);
  for (Component*& c : components_)
    if (c && c->destroyed_) c = nullptr;
  kinds_.nullWhere([](const Component* c) { return c->destroyed_; });
  updates_.nullDestroyed();
  compactPending_ = true;
  starts_.dropDestroyed();
  lifetime_.retire(subtree);
  if (guard_.betweenFrames()) freeRemoved();
}

void World::freeRemoved() {
  if (compactPending_) {
    components_.erase(std::remove(components_.begin(), components_.end(), nullptr), components_.end());
    kinds_.compact();
    updates_.compact();
    compactPending_ = false;
  }
  // tearDown has cut every transform link of these objects, so the order does not matter.
  lifetime_.freeRemoved();
}

void World::sweepDestroyed() {
  // Each subtree the sweep hands over gets the same teardown as an immediate destroy; its memory
  // is released by the call below, as the world is not between frames here.
  if (!lifetime_.sweep([this](ObjectLifetime::Subtree& subtree) { tearDown(subtree); })) return;
  freeRemoved();
  if (pendingActiveScene_ >= 0) {
    activeScene_ = pendingActiveScene_;
    pendingActiveScene_ = -1;
  }
}

}  // namespace ember
