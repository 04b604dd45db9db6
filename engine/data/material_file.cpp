#include "engine/data/material_file.h"

#include <filesystem>

#include "engine/data/asset_record.h"

namespace ember {

std::shared_ptr<MaterialFile> MaterialFile::load(AssetSource& source, Faults& faults) {
  const auto json = source.readJson<nlohmann::json>(faults);
  if (!json) return nullptr;
  std::vector<std::string> lines;
  auto material = Material::fromJson(*json, source.path(), lines);
  for (std::string& line : lines) faults.addLine(std::move(line));
  if (!material) return nullptr;
  if (material->name().empty()) material->setName(std::filesystem::path(source.path()).stem().string());
  auto file = std::make_shared<MaterialFile>();
  file->material = std::move(material);
  return file;
}

void FieldCodec<std::shared_ptr<const Material>>::read(std::shared_ptr<const Material>& field, const Json& value,
                                                       ReadContext& ctx) {
  if (value.is_null()) {
    field.reset();
    return;
  }
  if (value.is_object()) {
    std::vector<std::string> lines;
    auto material = Material::fromJson(nlohmann::json(value), "inline material", lines);
    for (const std::string& line : lines) ctx.fault(line);
    if (material) field = std::move(material);
    return;
  }
  if (!value.is_string())
    return ctx.fault(std::string("expected a material file path, an inline material object or null, found ") +
                     jsonKind(value));
  const std::string_view path = readAssetPath(value, ctx);
  if (path.empty()) return;
  const auto file = ctx.assets().load<MaterialFile>(path, ctx.faults());
  if (!file) return ctx.fault("material \"" + std::string(path) + "\" cannot be used: it has faults");
  field = file->material;
}

}  // namespace ember
