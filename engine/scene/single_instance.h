#pragma once
// The single-instance rule for components reached through a static `instance`: the first
// live one keeps the slot; a later one destroys its own object (at the end of the frame).
// An instance whose object was destroyed, or is about to be, counts as absent.
#include "engine/scene/game_object.h"

namespace ember {

/// Returns true when `self` now holds `slot`; otherwise destroys `self`'s object.
template <class T>
bool claimSingleInstance(Ref<T>& slot, T& self) {
  T* current = slot.get();
  if (current && current != &self && !current->gameObject().destroyPending()) {
    destroy(self.gameObject());
    return false;
  }
  slot = Ref<T>(&self);
  return true;
}

}  // namespace ember
