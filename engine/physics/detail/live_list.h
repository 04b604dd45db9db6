#pragma once
// Pointers kept in the order they were added, each removed in constant time: a removal leaves a
// hole that walks skip, and compact() closes the holes, keeping the order, once they are half
// the list. Each item keeps its own place in the list (the member `Slot`), so that a scene of
// many colliders is torn down in time in proportion to its colliders, not to their square.
#include <cstddef>
#include <vector>

namespace ember::physics_detail {

template <class T, size_t T::*Slot>
class LiveList {
 public:
  static constexpr size_t kNowhere = static_cast<size_t>(-1);

  /// Does nothing when `item` is in the list already.
  void add(T* item) {
    if (contains(item)) return;
    item->*Slot = items_.size();
    items_.push_back(item);
  }
  /// Does nothing when `item` is not in the list.
  void remove(T* item) {
    if (!contains(item)) return;
    items_[item->*Slot] = nullptr;
    item->*Slot = kNowhere;
    ++holes_;
  }
  /// A slot left from an earlier list, or from before a take(), never matches: it names a hole,
  /// another item or nothing.
  bool contains(const T* item) const { return item->*Slot < items_.size() && items_[item->*Slot] == item; }
  /// Empties the list, handing over its items in order, with null where one was removed.
  std::vector<T*> take() {
    std::vector<T*> out;
    out.swap(items_);
    holes_ = 0;
    return out;
  }
  /// Closes the holes once they are half the list; never call it during a walk of the list.
  void compact() {
    if (holes_ == 0 || holes_ * 2 < items_.size()) return;
    size_t kept = 0;
    for (T* item : items_) {
      if (!item) continue;
      item->*Slot = kept;
      items_[kept++] = item;
    }
    items_.resize(kept);
    holes_ = 0;
  }
  /// Calls `visit(T&)` on each item in order; items added during the walk are visited too.
  template <class Visit>
  void forEach(Visit&& visit) const {
    for (size_t i = 0; i < items_.size(); ++i)
      if (T* item = items_[i]) visit(*item);
  }
  size_t size() const { return items_.size() - holes_; }
  /// The items in order, with null where one was removed since the last compaction.
  const std::vector<T*>& slots() const { return items_; }

 private:
  std::vector<T*> items_;
  size_t holes_ = 0;
};

}  // namespace ember::physics_detail
