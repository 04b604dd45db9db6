#pragma once
// The components the update walk calls: started ones, in creation order, less those whose
// update() is the default, so that the walk costs what the components that update cost.
// Entries of components torn down are nulled (a walk may be reading the list) and compacted
// when the world says so.
#include <cstdint>
#include <vector>

namespace ember {

class Component;

class UpdateOrder {
 public:
  /// A component that has just started joins at its place in creation order, unless its
  /// update() is known to be the default.
  void add(Component& component);
  /// update() of every one that is live; true when one turned out to have the default
  /// update() and left (its entry is nulled until compact()).
  bool run();
  /// update() of the live ones whose updatesWhilePaused() is true.
  void runWhilePaused();
  /// Nulls the entries of components torn down.
  void nullDestroyed();
  /// Drops the nulled entries.
  void compact();

 private:
  struct Updater {
    uint64_t order;
    Component* component;
  };
  /// Live, and not torn down or waiting for it.
  static bool callable(const Component* c);

  std::vector<Updater> updaters_;
};

}  // namespace ember
