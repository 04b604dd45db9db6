#pragma once
// Reads a PrefabRef field: loads and checks the prefab the field names, and refuses one whose
// root does not carry the component the reference wants.
#include <memory>
#include <string>

#include "engine/data/assets.h"
#include "engine/data/field_codec.h"
#include "engine/data/prefab_asset.h"
#include "engine/data/prefab_ref.h"

namespace ember {

/// Loads the prefab at the path in `value` for a field, reporting faults at the field.
std::shared_ptr<const PrefabAsset> readPrefabPath(const Json& value, ReadContext& ctx);

template <class C>
struct FieldCodec<PrefabRef<C>> {
  static void read(PrefabRef<C>& field, const Json& value, ReadContext& ctx) {
    if (value.is_null()) {
      field.set(nullptr);
      return;
    }
    auto prefab = readPrefabPath(value, ctx);
    if (!prefab) return;
    if (!prefab->template rootCarries<C>())
      return ctx.fault("the root of prefab \"" + prefab->path() + "\" has no " + typeName(typeid(C)) + " component");
    field.set(std::move(prefab));
  }
};

}  // namespace ember
