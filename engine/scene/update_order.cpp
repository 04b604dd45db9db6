/*
 * Calls update() on started components in creation order, from a vector kept sorted by that order.
 * During a walk entries are nulled and never erased, since erasing would shift the elements the
 * loop is reading; compact() erases them afterwards.
 */
#include "engine/scene/update_order.h"

#include <algorithm>

#include "engine/scene/component.h"

namespace ember {

bool UpdateOrder::callable(const Component* c) {
  return c && c->live_ && !c->destroyed_ && !c->gameObject().destroyPending();
}

void UpdateOrder::add(Component& component) {
  if (!component.updates_) return;
  // Components need not start in creation order, so the place is searched for: with orders 2, 5
  // and 9 held, 7 goes in before 9.
  const auto at = std::lower_bound(updaters_.begin(), updaters_.end(), component.order_,
                                   [](const Updater& u, uint64_t order) { return u.order < order; });
  updaters_.insert(at, {component.order_, &component});
}

bool UpdateOrder::run() {
  // Starts run in phases of their own, so no updater joins while this walk runs.
  bool left = false;
  for (Updater& u : updaters_) {
    Component* c = u.component;
    if (!callable(c)) continue;
    c->update();
    // Read after the call, which may change updates_ or tear the component down and null this
    // entry.
    if (!c->updates_ && u.component) {
      u.component = nullptr;
      left = true;
    }
  }
  return left;
}

void UpdateOrder::runWhilePaused() {
  for (Updater& u : updaters_) {
    Component* c = u.component;
    if (callable(c) && c->updatesWhilePaused()) c->update();
  }
}

void UpdateOrder::nullDestroyed() {
  for (Updater& u : updaters_)
    if (u.component && u.component->destroyed_) u.component = nullptr;
}

void UpdateOrder::compact() {
  std::erase_if(updaters_, [](const Updater& u) { return u.component == nullptr; });
}

}  // namespace ember
