/*
 * Builds a kind's list the first time it is asked for, then keeps it current: add() appends,
 * nullWhere() blanks entries in place, and compact() closes the gaps.
 */
#include "engine/scene/component_kinds.h"

#include <algorithm>
#include <iterator>

namespace ember {

const std::vector<Component*>& ComponentKinds::list(std::type_index type, KindTest isKind,
                                                    const std::vector<Component*>& all) {
  for (KindList& kind : kinds_)
    if (kind.type == type) return kind.items;
  kinds_.push_back({type, isKind, {}});
  KindList& kind = kinds_.back();
  std::copy_if(all.begin(), all.end(), std::back_inserter(kind.items), isKind);
  return kind.items;
}

void ComponentKinds::add(Component& component) {
  for (KindList& kind : kinds_)
    if (kind.isKind(&component)) kind.items.push_back(&component);
}

// Blanking leaves size and indices as they were, so a walk over the list keeps its position.
void ComponentKinds::nullWhere(KindTest gone) {
  for (KindList& kind : kinds_)
    for (Component*& c : kind.items)
      if (c && gone(c)) c = nullptr;
}

void ComponentKinds::compact() {
  for (KindList& kind : kinds_) std::erase(kind.items, nullptr);
}

}  // namespace ember
