#include "engine/data/prefab_asset.h"

#include "engine/data/assets.h"
#include "engine/data/detail/blueprint_builder.h"
#include "engine/data/detail/blueprint_parser.h"
#include "engine/scene/world.h"

namespace ember {

std::shared_ptr<PrefabAsset> PrefabAsset::load(AssetSource& source, Faults& faults) {
  const size_t before = faults.size();
  auto parsed = source.readJson(faults);
  if (!parsed) return nullptr;
  // Kept with the origin: the blueprints point into it.
  const auto json = std::make_shared<const Json>(std::move(*parsed));
  const std::string& file = source.path();
  if (!json->is_object() || !json->contains("prefab") || !(*json)["prefab"].is_string() || !json->contains("root")) {
    faults.add(file, "", "", "a prefab file is {\"prefab\": \"name\", \"root\": {object}}");
    return nullptr;
  }
  for (auto& [key, value] : json->items())
    if (key != "prefab" && key != "root") faults.add(file, "", key, "unknown key of a prefab file");
  auto prefab = std::make_shared<PrefabAsset>();
  prefab->path_ = file;
  prefab->name_ = (*json)["prefab"].get<std::string>();
  prefab->assets_ = source.assets().handle();
  auto origin = std::make_shared<Origin>(Origin{file, true, json});
  BlueprintParser parser(source.assets(), source.assets().layers(faults), origin, faults);
  parser.parseObject((*json)["root"], "", prefab->root_);
  prefab->root_.prefabRoot = origin;
  // Built even after shape faults, so that the faults of fields and references are found too.
  World scratch;
  BlueprintBuilder builder(scratch, source.assets(), faults);
  builder.build(prefab->root_, nullptr);
  builder.finish(false);
  return faults.size() == before ? prefab : nullptr;
}

GameObject* PrefabAsset::instantiate(World& world, Transform* parent, Faults& faults) const {
  auto handle = assets_.lock();
  if (!handle) {
    faults.add(path_, "", "", "the assets cache that loaded this prefab is gone; load it again");
    return nullptr;
  }
  BlueprintBuilder builder(world, **handle, faults);
  GameObject& object = builder.build(root_, parent);
  const ObjectId id = object.id();
  if (!builder.finish(true)) return nullptr;
  // Awake ran when the build closed and may have destroyed the instance.
  return static_cast<GameObject*>(Object::find(id));
}

}  // namespace ember
