#include "engine/scene/world.h"

#include <algorithm>
#include <iterator>

#include "engine/core/log.h"
#include "engine/scene/component.h"

namespace ember {

std::string_view framePhaseName(FramePhase phase) {
  switch (phase) {
    case FramePhase::Idle: return "idle";
    case FramePhase::Input: return "input";
    case FramePhase::Starting: return "start";
    case FramePhase::Physics: return "physics";
    case FramePhase::Updating: return "update";
    case FramePhase::ResumingRoutines: return "routines";
    case FramePhase::Rendering: return "render";
    case FramePhase::EndOfFrame: return "end of frame";
    case FramePhase::Sweeping: return "sweep";
  }
  return "?";
}

World::World() = default;

World::~World() {
  // Shutdown: every object goes at once, with its callbacks, children before nothing else.
  std::vector<GameObject*> all;
  for (GameObject* root : roots()) collectSubtree(*root, all);
  tearDown(all);
  routines_.stopAll();
  freeRemoved();
}

bool World::refuseDuringFrame(const std::string& call, const std::string& instead) const {
  if (phase_ == FramePhase::Idle) return false;
  Log::error(call + " during " + std::string(framePhaseName(phase_)) + ": " + instead);
  return true;
}

GameObject& World::createObject(std::string name, Transform* parent) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject& object = *objects_.back();
  object.sceneIndex_ = activeScene_;
  if (parent) {
    object.transform_.parent_ = parent;
    parent->children_.push_back(&object.transform_);
  }
  object.wasActiveInHierarchy_ = false;
  return object;
}

void World::destroy(GameObject& object) {
  if (object.destroyed_ || object.destroyPending_) return;
  object.destroyPending_ = true;
  pendingDestroy_.push_back(object.id());
}

void World::destroyImmediate(GameObject& object) {
  if (object.destroyed_) return;
  if (refuseDuringFrame("destroyImmediate('" + object.path() + "')",
                        "use destroy(), which takes effect at the end of this frame")) {
    destroy(object);
    return;
  }
  std::vector<GameObject*> subtree;
  collectSubtree(object, subtree);
  tearDown(subtree);
}

void World::discardUnbuilt(GameObject& object) {
  if (object.destroyed_) return;
  std::vector<GameObject*> subtree;
  collectSubtree(object, subtree);
  tearDown(subtree);
}

void World::dontDestroyOnLoad(GameObject& object) {
  Transform* root = object.transform().root();
  if (root != &object.transform())
    Log::error("dontDestroyOnLoad: '" + object.path() + "' is not a root; its root '" +
               root->gameObject().name() + "' is kept instead");
  root->gameObject().persistent_ = true;
}

void World::beginBuild() { ++buildDepth_; }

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
  for (auto& object : objects_) {
    if (object->destroyed_ || object->transform_.parent_) continue;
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
  for (GameObject* root : roots()) {
    if (root->destroyPending_ || root->name() != rootName) continue;
    if (slash == std::string_view::npos) return root;
    if (Transform* t = root->transform().find(path.substr(slash + 1))) return &t->gameObject();
  }
  return nullptr;
}

void World::setActiveScene(int buildIndex) {
  if (refuseDuringFrame("setActiveScene(" + std::to_string(buildIndex) + ")",
                        "use Engine::loadScene(), which takes effect at the end of this frame")) {
    pendingActiveScene_ = buildIndex;
    return;
  }
  activeScene_ = buildIndex;
}

void World::unloadSceneObjects() {
  if (refuseDuringFrame("unloadSceneObjects()",
                        "use Engine::loadScene(), which takes effect at the end of this frame")) {
    for (GameObject* root : roots())
      if (!root->persistent_) destroy(*root);
    return;
  }
  std::vector<GameObject*> doomed;
  for (GameObject* root : roots())
    if (!root->persistent_) collectSubtree(*root, doomed);
  tearDown(doomed);
}

void World::onComponentAdded(Component& component) {
  component.order_ = nextOrder_++;
  components_.push_back(&component);
  kinds_.add(component);
  queueStart(component);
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
  if (root != &object.transform()) object.sceneIndex_ = root->gameObject().sceneIndex_;
  if (building()) {
    deferredReconcile_.push_back(object.id());
    return;
  }
  reconcile(object);
}

void World::collectSubtree(GameObject& root, std::vector<GameObject*>& out) {
  out.push_back(&root);
  for (Transform* child : root.transform().children()) collectSubtree(child->gameObject(), out);
}

void World::reconcile(GameObject& root) {
  std::vector<GameObject*> subtree;
  collectSubtree(root, subtree);
  std::vector<ObjectId> ids;
  ids.reserve(subtree.size());
  for (GameObject* o : subtree) ids.push_back(o->id());
  // Callbacks may create, move or destroy objects: look each one up again.
  for (ObjectId id : ids)
    if (auto* o = static_cast<GameObject*>(Object::find(id))) reconcileObject(*o);
}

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
        if (!Object::find(cid) || object.destroyed_) return;
      }
      if (c->enabled_ && !c->live_ && object.activeInHierarchy()) {
        c->live_ = true;
        queueStart(*c);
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
  if (wasActive && !active) {
    for (auto& c : object.components_) routines_.stopOwnedBy(c->id());
  }
}

void World::runPendingStarts() { startPending(false); }

void World::queueStart(Component& component) {
  if (component.started_ || component.startQueued_) return;
  component.startQueued_ = true;
  const uint64_t order = component.order_;
  const auto earlier = [](const Component* c, uint64_t o) { return c->order_ < o; };
  if (startPass_ && order < startPassLimit_ && order > startCursorOrder_) {
    const auto from = startBatch_.begin() + static_cast<std::ptrdiff_t>(startCursor_ + 1);
    startBatch_.insert(std::lower_bound(from, startBatch_.end(), order, earlier), &component);
    return;
  }
  pendingStarts_.insert(std::lower_bound(pendingStarts_.begin(), pendingStarts_.end(), order, earlier), &component);
}

void World::addUpdater(Component& component) {
  if (!component.updates_) return;
  const auto at = std::lower_bound(updaters_.begin(), updaters_.end(), component.order_,
                                   [](const Updater& u, uint64_t order) { return u.order < order; });
  updaters_.insert(at, {component.order_, &component});
}

void World::startPending(bool whilePausedOnly) {
  // Starts may create components, or enable queued ones, whose starts also run in this pass.
  while (!pendingStarts_.empty()) {
    startBatch_.swap(pendingStarts_);
    startPassLimit_ = nextOrder_;
    startPass_ = true;
    bool progressed = false;
    std::vector<Component*> keep;
    // Index loop: queueStart may insert behind the cursor. Components torn down in this pass
    // keep their memory until the sweep, so their flags can still be read.
    for (startCursor_ = 0; startCursor_ < startBatch_.size(); ++startCursor_) {
      Component* c = startBatch_[startCursor_];
      startCursorOrder_ = c->order_;
      if (c->destroyed_ || c->started_) continue;
      if (c->gameObject().destroyPending_ || !c->live_) {
        c->startQueued_ = false;
        continue;
      }
      if (whilePausedOnly && !c->updatesWhilePaused()) {
        keep.push_back(c);
        continue;
      }
      c->startQueued_ = false;
      c->started_ = true;
      progressed = true;
      addUpdater(*c);
      c->start();
    }
    startPass_ = false;
    startBatch_.clear();
    if (!keep.empty()) {
      std::vector<Component*> merged;
      merged.reserve(keep.size() + pendingStarts_.size());
      std::merge(keep.begin(), keep.end(), pendingStarts_.begin(), pendingStarts_.end(), std::back_inserter(merged),
                 [](const Component* a, const Component* b) { return a->order_ < b->order_; });
      pendingStarts_.swap(merged);
    }
    if (!progressed) break;
    // Only go round again for components added during this pass that are ready now.
    if (std::none_of(pendingStarts_.begin(), pendingStarts_.end(), [](Component* c) { return c->live_; })) break;
  }
}

void World::runUpdates() {
  // Starts run in phases of their own, so no updater joins while this walk runs.
  for (Updater& u : updaters_) {
    Component* c = u.component;
    if (!c || !c->live_ || c->destroyed_ || c->gameObject().destroyPending_) continue;
    c->update();
    if (!c->updates_ && u.component) {
      u.component = nullptr;
      compactPending_ = true;
    }
  }
}

void World::runPausedUpdates() {
  // A pause panel's controls are often shown only once the game is paused.
  startPending(true);
  for (Updater& u : updaters_) {
    Component* c = u.component;
    if (!c || !c->live_ || c->destroyed_ || c->gameObject().destroyPending_) continue;
    if (c->updatesWhilePaused()) c->update();
  }
}

void World::tearDown(std::vector<GameObject*>& subtree) {
  // Callbacks first, while every object of the subtree still exists.
  for (GameObject* o : subtree) {
    o->destroyPending_ = true;
    for (auto& c : o->components_) {
      routines_.stopOwnedBy(c->id());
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
      routines_.stopOwnedBy(c->id());
    }
  }
  for (GameObject* o : subtree) o->destroyed_ = true;
  // Detach the subtree's top from its parent; inner links go with the objects.
  if (!subtree.empty()) subtree.front()->transform_.detachFromParent();
  for (Component*& c : components_)
    if (c && c->destroyed_) c = nullptr;
  kinds_.nullWhere([](const Component* c) { return c->destroyed_; });
  for (Updater& u : updaters_)
    if (u.component && u.component->destroyed_) u.component = nullptr;
  compactPending_ = true;
  pendingStarts_.erase(std::remove_if(pendingStarts_.begin(), pendingStarts_.end(),
                                      [](Component* c) { return c->destroyed_; }),
                       pendingStarts_.end());
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
    GameObject* o = *it;
    o->transform_.children_.clear();
    o->transform_.parent_ = nullptr;
    for (auto& c : o->components_) c->retire();
    o->retire();
  }
  // The memory waits in removed_ while a frame runs: a walk up the stack may still read it.
  for (auto& object : objects_)
    if (object->destroyed_) removed_.push_back(std::move(object));
  objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
  if (phase_ == FramePhase::Idle) freeRemoved();
}

void World::freeRemoved() {
  if (compactPending_) {
    components_.erase(std::remove(components_.begin(), components_.end(), nullptr), components_.end());
    kinds_.compact();
    std::erase_if(updaters_, [](const Updater& u) { return u.component == nullptr; });
    compactPending_ = false;
  }
  // tearDown has cut every transform link of these objects, so the order does not matter.
  removed_.clear();
}

void World::sweepDestroyed() {
  if (sweeping_) return;
  sweeping_ = true;
  // onDestroy may destroy more objects: sweep until nothing is left.
  while (!pendingDestroy_.empty()) {
    std::vector<ObjectId> batch;
    batch.swap(pendingDestroy_);
    for (ObjectId id : batch) {
      auto* o = static_cast<GameObject*>(Object::find(id));
      if (!o || o->destroyed_) continue;
      std::vector<GameObject*> subtree;
      collectSubtree(*o, subtree);
      tearDown(subtree);
    }
  }
  sweeping_ = false;
  freeRemoved();
  if (pendingActiveScene_ >= 0) {
    activeScene_ = pendingActiveScene_;
    pendingActiveScene_ = -1;
  }
}

}  // namespace ember
