#pragma once
// Registration of the render and animation components (part of registerEngineTypes) with
// their mesh, material and controller fields, the checkers of the files under assets/anim,
// assets/materials and assets/meshes, and the animation-event method lookup through the
// registry's method tables.

namespace ember {

class Registry;

void registerRenderAndAnimTypes(Registry& registry);

}  // namespace ember
