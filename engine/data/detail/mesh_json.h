#pragma once
// A mesh file's text read straight into a Mesh, event by event, without building the JSON
// value first: a mesh is mostly numbers, and a value per number (with a list per vertex) costs
// more than the numbers themselves. Only a sound file of the usual shape is read this way;
// anything else (an unknown or repeated key, a wrong type, a number out of range, bad JSON)
// makes it give up, and the caller reads the file through the registered Mesh record, which
// names each fault with its field.
#include <string_view>

#include "engine/render/mesh.h"

namespace ember {

/// True when `text` is a mesh file whose every field is sound; `mesh` then holds exactly what
/// reading the fields through the Mesh record gives. False otherwise, with `mesh` unspecified.
bool readMeshJson(std::string_view text, Mesh& mesh);

}  // namespace ember
