#include "engine/data/asset_record.h"

#include "engine/data/layer_table.h"
#include "engine/data/registry.h"

namespace ember {

bool readRecordFile(AssetSource& source, std::type_index type, void* object, Faults& faults) {
  const size_t before = faults.size();
  const auto json = source.readJson(faults);
  if (!json) return false;
  const std::string& file = source.path();
  const TypeInfo* info = Registry::instance().find(type);
  if (!info || info->component) {
    faults.add(file, "", "", std::string("the record type ") + type.name() + " is not registered");
    return false;
  }
  if (!json->is_object() || !json->contains("record") || !(*json)["record"].is_string()) {
    faults.add(file, "", "", "a record file is {\"record\": \"Type\", \"fields\": {...}}");
    return false;
  }
  const std::string recordName = (*json)["record"].get<std::string>();
  if (recordName != info->name) {
    faults.add(file, "", "record", "holds a " + recordName + ", but a " + info->name + " is wanted here");
    return false;
  }
  for (auto& [key, value] : json->items())
    if (key != "record" && key != "fields") faults.add(file, "", key, "unknown key of a record file");
  ReadContext ctx(faults, source.assets(), source.assets().layers(faults));
  const Origin origin{file, true, nullptr};
  ctx.setSource(&origin, nullptr, nullptr, *info);
  if (auto it = json->find("fields"); it != json->end()) readFields(*info, object, *it, ctx);
  ctx.deferCheck(*info, object);
  ctx.finish(nullptr);
  return faults.size() == before;
}

std::string_view readAssetPath(const Json& value, ReadContext& ctx) {
  if (!value.is_string()) {
    ctx.fault(std::string("expected an asset path or null, found ") + jsonKind(value));
    return {};
  }
  const std::string& path = value.get_ref<const std::string&>();
  std::string error;
  if (!ctx.assets().resolve(path, error)) {
    ctx.fault(error);
    return {};
  }
  return path;
}

}  // namespace ember
