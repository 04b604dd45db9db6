#include "engine/scene/component.h"

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace ember {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }
World& Component::world() const { return owner_->world(); }

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  WorldHooks::enabledChanged(*this, owner_->world());
}

void Component::update() { updates_ = false; }

bool Component::isActiveAndEnabled() const { return enabled_ && owner_->activeInHierarchy(); }

RoutineHandle Component::startRoutine(Routine routine) {
  return owner_->world().routines().start(id(), std::move(routine));
}

void Component::stopRoutine(RoutineHandle handle) { owner_->world().routines().stop(handle); }

void Component::stopAllRoutines() { owner_->world().routines().stopOwnedBy(id()); }

}  // namespace ember
