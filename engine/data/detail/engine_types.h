#pragma once
// The engine's own authorable component types. Each engine module that adds a component
// lists it in registerEngineTypes(); Registry::instance() calls it once.

namespace ember {

class Registry;

void registerEngineTypes(Registry& registry);

}  // namespace ember
