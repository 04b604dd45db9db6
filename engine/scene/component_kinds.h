#pragma once
// The world's lists of components by kind: for each kind asked for, the live components that
// are one, in creation order, kept as components come and go so that a phase that wants one
// kind need not walk and cast every component. Entries of components torn down while a frame
// runs are nulled (a walk may be reading the list) and compacted when the world says so.
#include <deque>
#include <typeindex>
#include <vector>

namespace ember {

class Component;

class ComponentKinds {
 public:
  using KindTest = bool (*)(const Component*);

  /// The list of kind `type`, filled from `all` (creation order) on the first call. Lists
  /// handed out stay where they are.
  const std::vector<Component*>& list(std::type_index type, KindTest isKind, const std::vector<Component*>& all);
  /// A new component joins the lists of every kind it is.
  void add(Component& component);
  /// Nulls the entries for which `gone` holds.
  void nullWhere(KindTest gone);
  /// Drops the nulled entries.
  void compact();

 private:
  struct KindList {
    std::type_index type;
    KindTest isKind;
    std::vector<Component*> items;  // creation order
  };
  std::deque<KindList> kinds_;  // a deque: lists handed out stay where they are
};

}  // namespace ember
