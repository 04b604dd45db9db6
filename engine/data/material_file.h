#pragma once
// Material fields. A material is authored as the path of a material file
// ("materials/coal.json", shared by every field that names it), as an inline material
// object, or as null for the default material. Both shapes are the one Material::fromJson
// reads: {"name", "shader", "color": [r, g, b, a], "floats": {...}, "vectors": {...}}.
// Renderers copy their own instances from what the field holds.
#include <memory>

#include "engine/data/assets.h"
#include "engine/data/field_codec.h"
#include "engine/render/material.h"

namespace ember {

/// A material file as cached by Assets; its name is the file's name unless it gives one.
struct MaterialFile {
  std::shared_ptr<const Material> material;
  static std::shared_ptr<MaterialFile> load(AssetSource& source, Faults& faults);
};

template <>
struct FieldCodec<std::shared_ptr<const Material>> {
  static void read(std::shared_ptr<const Material>& field, const Json& value, ReadContext& ctx);
};

}  // namespace ember
