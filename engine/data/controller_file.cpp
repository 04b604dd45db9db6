#include "engine/data/controller_file.h"

#include <filesystem>

#include "engine/data/asset_record.h"

namespace ember {
namespace {

/// The anim module prefixes its faults with "path" and a JSON path ("path.states[0]: ...");
/// they are turned into "path: states[0]: ..." like every other fault line.
void addAnimFaults(const std::string& path, std::vector<std::string>& lines, Faults& faults) {
  const std::string dotted = path + ".";
  for (std::string& line : lines)
    faults.addLine(line.starts_with(dotted) ? path + ": " + line.substr(dotted.size()) : std::move(line));
}

}  // namespace

std::shared_ptr<ControllerFile> ControllerFile::load(AssetSource& source, Faults& faults) {
  const auto json = source.readJson<nlohmann::json>(faults);
  if (!json) return nullptr;
  std::vector<std::string> lines;
  // Clip files are assets too: they go through the same look-up, relative to this file's folder.
  const std::filesystem::path folder = std::filesystem::path(source.path()).parent_path();
  Assets& assets = source.assets();
  const auto readClip = [&](const std::string& name, std::string& error) -> std::optional<AnimatorController::ClipFile> {
    const std::string assetPath = (folder / name).lexically_normal().generic_string();
    auto clip = assets.readJson<nlohmann::json>(assetPath, error);
    if (!clip) return std::nullopt;
    return AnimatorController::ClipFile{std::make_shared<const nlohmann::json>(std::move(*clip)), assetPath};
  };
  auto controller = AnimatorController::fromJson(*json, source.path(), readClip, lines);
  addAnimFaults(source.path(), lines, faults);
  if (!controller) return nullptr;
  if (controller->name.empty()) controller->name = std::filesystem::path(source.path()).stem().string();
  auto file = std::make_shared<ControllerFile>();
  file->controller = std::move(controller);
  return file;
}

void FieldCodec<std::shared_ptr<const AnimatorController>>::read(std::shared_ptr<const AnimatorController>& field,
                                                                 const Json& value, ReadContext& ctx) {
  if (value.is_null()) {
    field.reset();
    return;
  }
  const std::string_view path = readAssetPath(value, ctx);
  if (path.empty()) return;
  const auto file = ctx.assets().load<ControllerFile>(path, ctx.faults());
  if (!file) return ctx.fault("controller \"" + std::string(path) + "\" cannot be used: it has faults");
  field = file->controller;
}

void checkAnimFile(Assets& assets, const std::string& assetPath, Faults& faults) {
  std::string error;
  const auto file = assets.resolve(assetPath, error);
  if (!file) return faults.add(assetPath, "", "", error);
  const auto json = AssetSource(assets, assetPath, *file).readJson<nlohmann::json>(faults);
  if (!json) return;
  if (json->is_object() && json->contains("states")) {
    assets.load<ControllerFile>(assetPath, faults);
    return;
  }
  std::vector<std::string> lines;
  AnimationClip::fromJson(*json, assetPath, lines);
  addAnimFaults(assetPath, lines, faults);
}

}  // namespace ember
