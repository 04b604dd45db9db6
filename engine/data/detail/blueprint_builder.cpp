#include "engine/data/detail/blueprint_builder.h"

#include "engine/data/assets.h"
#include "engine/data/type_info.h"
#include "engine/scene/component.h"
#include "engine/scene/world.h"

namespace ember {

BlueprintBuilder::BlueprintBuilder(World& world, Assets& assets, Faults& faults)
    : world_(world), faults_(faults), ctx_(own_, assets, assets.layers(own_)) {
  world_.beginBuild();
}

BlueprintBuilder::~BlueprintBuilder() {
  if (open_) finish(false);
}

GameObject& BlueprintBuilder::build(const ObjectBlueprint& blueprint, Transform* parent) {
  GameObject& object = world_.createObject(blueprint.name, parent);
  built_.push_back(&object);
  buildInto(object, blueprint);
  return object;
}

GameObject* BlueprintBuilder::boundaryFor(const Origin* origin) const {
  if (!origin || !origin->prefab) return nullptr;
  for (auto it = prefabRoots_.rbegin(); it != prefabRoots_.rend(); ++it)
    if (it->first == origin) return it->second;
  return nullptr;
}

void BlueprintBuilder::buildInto(GameObject& object, const ObjectBlueprint& blueprint) {
  if (blueprint.prefabRoot) prefabRoots_.emplace_back(blueprint.prefabRoot.get(), &object);
  object.setLayer(blueprint.layer);
  Transform& transform = object.transform();
  transform.setLocalPosition(blueprint.position);
  transform.setLocalEulerAngles(blueprint.euler);
  transform.setLocalScale(blueprint.scale);
  for (const ComponentBlueprint& cb : blueprint.components) {
    Component& component = object.addComponent(cb.type->create());
    if (!cb.enabled) component.setEnabled(false);
    void* typed = cb.type->fromComponent(component);
    for (const FieldValue& field : cb.fields) {
      ctx_.setSource(field.origin.get(), &object, boundaryFor(field.origin.get()), *cb.type);
      auto scope = ctx_.field(field.name);
      if (!field.place.declaredBy) {
        ctx_.fault("unknown field");
        continue;
      }
      cb.type->readField(field.place, typed, field.value, ctx_);
    }
    ctx_.setSource(cb.origin.get(), &object, boundaryFor(cb.origin.get()), *cb.type);
    ctx_.deferCheck(*cb.type, typed);
  }
  for (const ObjectBlueprint& child : blueprint.children) {
    GameObject& c = world_.createObject(child.name, &transform);
    buildInto(c, child);
  }
  if (!blueprint.active) object.setActive(false);
  if (blueprint.prefabRoot) prefabRoots_.pop_back();
}

bool BlueprintBuilder::finish(bool keep) {
  if (!open_) return false;
  open_ = false;
  ctx_.finish(&world_);
  const bool ok = own_.empty();
  faults_.append(own_);
  if (!ok || !keep) world_.discardUnbuilt(built_);
  built_.clear();
  world_.endBuild();
  return ok;
}

}  // namespace ember
