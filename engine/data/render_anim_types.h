#pragma once
// Registration of the render and animation components (part of registerEngineTypes), and
// the animation-event method lookup through the registry's method tables.

namespace ember {

class Registry;

void registerRenderAndAnimTypes(Registry& registry);

}  // namespace ember
