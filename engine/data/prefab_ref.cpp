#include "engine/data/prefab_ref_codec.h"

#include "engine/core/log.h"
#include "engine/data/asset_record.h"
#include "engine/loop/engine.h"

namespace ember {

GameObject* instantiatePrefab(const PrefabAsset* prefab, Transform* parent) {
  if (!prefab) {
    Log::error("PrefabRef::instantiate: no prefab is set; author the field with a prefab path");
    return nullptr;
  }
  World* world = parent ? &parent->gameObject().world() : nullptr;
  if (!world) {
    Engine* engine = Engine::currentOrNull();
    if (!engine) {
      Log::error("PrefabRef::instantiate(\"" + prefab->path() + "\"): no engine is running; pass a parent");
      return nullptr;
    }
    world = &engine->world();
  }
  Faults faults;
  GameObject* object = prefab->instantiate(*world, parent, faults);
  for (const std::string& line : faults.lines()) Log::error(line);
  return object;
}

std::shared_ptr<const PrefabAsset> readPrefabPath(const Json& value, ReadContext& ctx) {
  const std::string_view path = readAssetPath(value, ctx);
  if (path.empty()) return nullptr;
  auto prefab = ctx.assets().load<PrefabAsset>(path, ctx.faults());
  if (!prefab) ctx.fault("prefab \"" + std::string(path) + "\" cannot be used: it has faults");
  return prefab;
}

}  // namespace ember
