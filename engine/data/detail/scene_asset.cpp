#include "engine/data/detail/scene_asset.h"

#include "engine/data/assets.h"
#include "engine/data/detail/blueprint_builder.h"
#include "engine/data/detail/blueprint_parser.h"
#include "engine/data/layer_table.h"
#include "engine/scene/world.h"

namespace ember {

std::shared_ptr<SceneAsset> SceneAsset::load(AssetSource& source, Faults& faults) {
  const size_t before = faults.size();
  auto parsed = source.readJson(faults);
  if (!parsed) return nullptr;
  // Kept with the origin: the blueprints point into it.
  const auto json = std::make_shared<const Json>(std::move(*parsed));
  const std::string& file = source.path();
  if (!json->is_object()) {
    faults.add(file, "", "", "a scene file is {\"scene\": \"name\", \"buildIndex\": N, \"objects\": [...]}");
    return nullptr;
  }
  auto scene = std::make_shared<SceneAsset>();
  scene->path_ = file;
  for (auto& [key, value] : json->items())
    if (key != "scene" && key != "buildIndex" && key != "objects" && key != "layers")
      faults.add(file, "", key, "unknown key of a scene file");
  if (auto it = json->find("scene"); it != json->end() && it->is_string())
    scene->name_ = it->get<std::string>();
  else
    faults.add(file, "", "scene", "a scene needs a name string");
  if (auto it = json->find("buildIndex"); it != json->end() && it->is_number_integer() && it->get<int64_t>() >= 0 &&
                                          it->get<int64_t>() < 1000)
    scene->buildIndex_ = it->get<int>();
  else
    faults.add(file, "", "buildIndex", "a scene needs a build index 0-999");
  const LayerTable& project = source.assets().layers(faults);
  if (auto it = json->find("layers"); it != json->end()) {
    const LayerTable own = LayerTable::parse(*it, file, faults);
    for (int layer = 0; layer < LayerTable::kLayerCount; ++layer)
      if (!own.name(layer).empty() && own.name(layer) != project.name(layer))
        faults.add(file, "", "layers." + std::to_string(layer),
                   "\"" + own.name(layer) + "\" disagrees with layers.json, which names it \"" + project.name(layer) +
                       "\"");
  }
  auto origin = std::make_shared<Origin>(Origin{file, false, json});
  BlueprintParser parser(source.assets(), project, origin, faults);
  if (auto it = json->find("objects"); it != json->end()) {
    if (!it->is_array()) {
      faults.add(file, "", "objects", std::string("expected a list, found ") + jsonKind(*it));
    } else {
      for (const Json& object : *it) {
        ObjectBlueprint root;
        parser.parseObject(object, "", root);
        scene->roots_.push_back(std::move(root));
      }
    }
  }
  if (faults.size() == before) return scene;
  // Build what could be parsed, only to report the faults of its fields and references too.
  World scratch;
  BlueprintBuilder builder(scratch, source.assets(), faults);
  for (const ObjectBlueprint& root : scene->roots_) builder.build(root, nullptr);
  builder.finish(false);
  return nullptr;
}

}  // namespace ember
