#include "engine/scene/start_queue.h"

#include <algorithm>
#include <iterator>

#include "engine/scene/component.h"
#include "engine/scene/update_order.h"

namespace ember {

void StartQueue::queue(Component& component) {
  if (component.started_ || component.startQueued_) return;
  component.startQueued_ = true;
  const uint64_t order = component.order_;
  const auto earlier = [](const Component* c, uint64_t o) { return c->order_ < o; };
  if (inPass_ && order < passLimit_ && order > cursorOrder_) {
    const auto from = batch_.begin() + static_cast<std::ptrdiff_t>(cursor_ + 1);
    batch_.insert(std::lower_bound(from, batch_.end(), order, earlier), &component);
    return;
  }
  pending_.insert(std::lower_bound(pending_.begin(), pending_.end(), order, earlier), &component);
}

void StartQueue::run(bool whilePausedOnly, const uint64_t& nextOrder, UpdateOrder& updates) {
  // Starts may create components, or enable queued ones, whose starts also run in this pass.
  while (!pending_.empty()) {
    batch_.swap(pending_);
    passLimit_ = nextOrder;
    inPass_ = true;
    bool progressed = false;
    std::vector<Component*> keep;
    // Index loop: queue() may insert behind the cursor. Components torn down in this pass
    // keep their memory until the sweep, so their flags can still be read.
    for (cursor_ = 0; cursor_ < batch_.size(); ++cursor_) {
      Component* c = batch_[cursor_];
      cursorOrder_ = c->order_;
      if (c->destroyed_ || c->started_) continue;
      if (c->gameObject().destroyPending() || !c->live_) {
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
      updates.add(*c);
      c->start();
    }
    inPass_ = false;
    batch_.clear();
    if (!keep.empty()) {
      std::vector<Component*> merged;
      merged.reserve(keep.size() + pending_.size());
      std::merge(keep.begin(), keep.end(), pending_.begin(), pending_.end(), std::back_inserter(merged),
                 [](const Component* a, const Component* b) { return a->order_ < b->order_; });
      pending_.swap(merged);
    }
    if (!progressed) break;
    // Only go round again for components added during this pass that are ready now.
    if (std::none_of(pending_.begin(), pending_.end(), [](Component* c) { return c->live_; })) break;
  }
}

void StartQueue::dropDestroyed() {
  std::erase_if(pending_, [](Component* c) { return c->destroyed_; });
}

}  // namespace ember
