#pragma once
// Animator controller fields: the path of a controller file ("anim/hand.json", the shape is
// in anim.h) or null. Each file is read once through the Assets cache and shared by every
// animator that names it; a controller with faults cannot be used.
#include <memory>
#include <string>

#include "engine/anim/animator_controller.h"
#include "engine/data/assets.h"
#include "engine/data/field_codec.h"

namespace ember {

/// A controller file as cached by Assets; its name is the file's name unless it gives one.
/// Clip files it names are read relative to its folder.
struct ControllerFile {
  std::shared_ptr<const AnimatorController> controller;
  static std::shared_ptr<ControllerFile> load(AssetSource& source, Faults& faults);
};

template <>
struct FieldCodec<std::shared_ptr<const AnimatorController>> {
  static void read(std::shared_ptr<const AnimatorController>& field, const Json& value, ReadContext& ctx);
};

/// Checks one file of assets/anim: a controller when it has "states", else a clip file.
void checkAnimFile(Assets& assets, const std::string& assetPath, Faults& faults);

}  // namespace ember
